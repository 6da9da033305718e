/*
 * Fetches the player's tasks, claims awards and keeps the rows of tasks_ and the count in
 * room_.finishQry in step with the server's replies. List and claim both go out as player_task,
 * and on_task tells their replies apart by the func number. A claim empties its row before
 * sending, and the reply puts the next task into the first empty row. The handlers store their
 * data first, then refresh the table, and only then post or announce.
 */
#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ItemIds.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tracking/TrackSystem.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

// Sent as func and compared with func in the reply, so the numbers are part of the protocol.
enum TaskFunc { kListTasks = 1, kClaimAward = 2 };

TaskTabelInfo toTask(const Json::Value& entry) {
    const std::string time = readText(entry, "time");
    return {.id = readInt(entry, "id"),
            .desc = readShownText(entry, "desc", kLongestMessage),
            .time = time,
            .award = readInt(entry, "award"),
            .curr = readInt(entry, "curr"),
            .schedule = readInt(entry, "schedule"),
            .img = readInt(entry, "img"),
            .filled = true,
            .timed = time.empty() ? TaskTabelInfo::State::Counted : TaskTabelInfo::State::Timed};
}

void showTasksOnTable() {
    if (TableScreen* table = tableInUse()) table->updateTaskInfo();
}

}  // namespace

void ClientProtocol::req_task() {
    request("player_task", object({{"func", kListTasks}}));
}

void ClientProtocol::req_task(int awardedTaskId) {
    const auto task = std::ranges::find(tasks_, awardedTaskId, &TaskTabelInfo::id);
    if (task != tasks_.end()) {
        track(Behavior::QuestReward, {{BehaviorParam::TaskId, task->id},
                                      {BehaviorParam::ItemId, kChipsItem},
                                      {BehaviorParam::Amount, task->award}});
        // takeNextTask looks for an emptied row, so this has to happen before the reply arrives;
        // without it the new task would find no place and be dropped.
        task->filled = false;
    }
    request("player_task", object({{"func", kClaimAward}, {"taskID", awardedTaskId}}));
}

void ClientProtocol::on_task(Body result) {
    if (!results::tableOrLoadingRuns()) return;
    if (readInt(result, "func") == kListTasks) takeTaskList(result);
    if (readInt(result, "func") == kClaimAward) takeNextTask(result);
}

void ClientProtocol::takeTaskList(Body result) {
    auto listed = readList(result, "tasks", toTask);
    // The copy writes over existing rows, so surplus entries must go first: with 5 rows and 7
    // entries, the last 2 are dropped and are not counted as finished either.
    listed.resize(std::min(listed.size(), tasks_.size()));
    std::ranges::copy(listed, tasks_.begin());
    room_.finishQry = static_cast<int>(
        std::ranges::count_if(listed, [](const TaskTabelInfo& task) { return task.curr >= task.schedule; }));
    showTasksOnTable();
    post(receiver(), NET_SUC_TASK_LIST);
}

void ClientProtocol::takeNextTask(Body result) {
    const auto row = std::ranges::find(tasks_, false, &TaskTabelInfo::filled);
    if (row == tasks_.end()) return;
    *row = toTask(result);
    // The claimed task no longer counts: 3 becomes 2, while 0 stays 0.
    room_.finishQry = std::max(0, room_.finishQry - 1);
    showTasksOnTable();
    post(receiver(), NET_SUC_TASK_AWARD, static_cast<int>(row - tasks_.begin()));
}

void ClientProtocol::onTaskFinished(Body result) {
    if (!isRunningScreen(SceneId::HoldemTable)) return;
    const int finished = readInt(result, "finishQry");
    room_.finishQry = finished == 0 ? 1 : finished;  // the message itself tells of one
    showTasksOnTable();

    const int taskId = readInt(result, "taskID");
    // A repeated message for one task still updates the count and the table, but gives no second
    // sound or tip.
    if (std::ranges::count(announcedTasks_, taskId) > 0) return;
    announcedTasks_.push_back(taskId);
    playSound(results::kInviteSound);
    tips().CallTipsTop({TipsBoxType::TimedToast, textOf("STR_MISSION_COMPLETE")});
}
