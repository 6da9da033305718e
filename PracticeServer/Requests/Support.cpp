// Questions to customer service, which answers each after a short while.

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

// No timer runs for the answers; list works out from the clock whether this time has passed.
constexpr std::int64_t kAnswerDelay = 30 * kSecond;
constexpr const char* kAnswer =
    "Thank you for writing! This is a practice server, so this answer is automatic.";

// An empty question is not stored. New ones go to the front, so the list reads newest first and
// front() is the one just added.
Json::Value ask(Call& call) {
    const std::string text = call.text("questionContext");
    if (text.empty()) return success(false);
    std::vector<Question>& questions = call.user().questions;
    questions.insert(questions.begin(), {call.world.newId(), text, call.world.now()});
    return with(success(), {{"Id", questions.front().id}});
}

Json::Value list(Call& call) {
    const auto entry = [&](const Question& question) {
        // A question asked at 12:00:00 counts as answered from 12:00:30 on. That moment is also
        // its "replyTime", however much later the list is read.
        const bool isAnswered = call.world.now() >= question.time + kAnswerDelay;
        return object({{"questionId", question.id},
                       {"questionTime", dateTimeText(question.time)},
                       {"questionContext", question.text},
                       {"replyTime", isAnswered ? dateTimeText(question.time + kAnswerDelay) : ""},
                       {"replyContext", isAnswered ? kAnswer : ""}});
    };
    return object({{"questionList", arrayOf(call.user().questions, entry)}});
}

// Looks only among the user's own questions; an id not found there gives success false.
Json::Value remove(Call& call) {
    const auto isNamed = [&](const Question& question) { return question.id == call.number("questionId"); };
    return success(std::erase_if(call.user().questions, isNamed) > 0);
}

// With a null func these match by name alone, whatever func the package carries.
constexpr Route kRoutes[]{
    {"custom_sys_commitQ", nullptr, ask},
    {"custom_sys_infolist", nullptr, list},
    {"custom_sys_deleteQ", nullptr, remove},
};

}  // namespace

Routes supportRoutes() {
    return kRoutes;
}

}  // namespace practice
