/*
 * Sends the user's questions to customer support, lists them with their replies and deletes them
 * by id. Each reply handler posts its result to the receiver and keeps nothing, so a list shown
 * earlier has to be asked for again to reflect a change.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/BugList.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using platform::log;
using results::post;

void ClientProtocol::req_customer_report(const std::string& question) {
    request("custom_sys_commitQ", object({{"questionContext", question}}));
}

void ClientProtocol::on_GetBugCommitResponce(Body result) {
    const bool succeeded = readBool(result, "success");
    log("on_GetBugCommitResponce-----------------");
    // The new question's id is only logged; the receiver gets just the success flag.
    log("%i", readInt(result, "Id"));
    log("%i", succeeded);
    post(receiver(), NET_SUC_BUG_COMMIT, succeeded);
}

void ClientProtocol::req_customer_report_List() {
    request("custom_sys_infolist", {});
}

void ClientProtocol::on_customer_report_List(Body result) {
    // Question and reply share one length limit, while the two times stay texts and are not
    // parsed.
    const BugList questions = readList(result, "questionList", [](Body entry) {
        return BugItem{readInt(entry, "questionId"), readText(entry, "questionTime"),
                       readShownText(entry, "questionContext", kLongestMessage), readText(entry, "replyTime"),
                       readShownText(entry, "replyContext", kLongestMessage)};
    });
    post(receiver(), NET_SUC_BUG_LIST, questions);
}

void ClientProtocol::req_customer_report_del(int questionId) {
    request("custom_sys_deleteQ", object({{"questionId", questionId}}));
}

// The same notice goes out whether or not the deletion worked, so the receiver must read the flag
// it carries.
void ClientProtocol::on_GetBugDelResponce(Body result) {
    post(receiver(), NET_SUC_BUGDELSUCCESS, readBool(result, "success"));
}
