/*
 * Loads the group headings into a seven-box working copy, edits that copy and writes the result
 * back. A post holds only a heading's number, so DeleteLastGroupHeading and OkGroupHeadings both
 * ask UsedGroupHeadings, which reads the employee file afresh, before a heading may go. The data
 * set changes only in OkGroupHeadings: it runs its checks, rewrites the employee records whose
 * headings move, saves the settings, and brings the session up to date last.
 */
#include "setup/GroupHeadings.h"

#include <algorithm>
#include <map>
#include <vector>

#include "store/FixedText.h"

namespace setup {

namespace {

void TellHeadingInUse(platform::Prompter& prompter) {
    prompter.Tell("Error",
                  "There are some employees who have been given this group heading.\n\n"
                  "The program will not allow you to remove this entry until you have removed the group "
                  "heading from all employees who have been given it.\n\n"
                  "Otherwise there would be problems when you came to analyse the reimbursement statements "
                  "for these employees.",
                  platform::Icon::Error);
}

} // namespace

GroupHeadingsWork GroupHeadingsFromSettings(const store::PracticeSettings& p) {
    GroupHeadingsWork w;
    // The stored count is held to 0..7 because it bounds the loop over the seven boxes. Boxes
    // count from 0 and stored headings from 1, so heading 1 lands in box 0.
    w.Count = std::clamp<int>(p.GroupHeadingCount, 0, 7);
    for (int k = 0; k < w.Count; ++k)
        w.Boxes[static_cast<size_t>(k)] = store::Trim(p.GroupHeadings[static_cast<size_t>(k + 1)]);
    return w;
}

std::set<int> UsedGroupHeadings(const store::DataSet& data) {
    std::set<int> used;
    // The file is opened once and serves the whole loop over the record numbers.
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(r.InUse)) continue;
        for (const auto& post : r.Posts)
            if (store::InUse(post.InUse) && post.GroupHeading > 0) used.insert(post.GroupHeading);
    }
    return used;
}

void AddGroupHeading(GroupHeadingsWork& work) {
    if (work.Count < 7) ++work.Count;
}

bool DeleteLastGroupHeading(GroupHeadingsWork& work, const store::DataSet& data,
                            platform::Prompter& prompter) {
    // The last heading's number equals Count, so that is the number looked up. With Count at 0 the
    // employee file is not read at all.
    if (work.Count > 0 && UsedGroupHeadings(data).count(work.Count)) {
        TellHeadingInUse(prompter);
        return false;
    }
    if (work.Count == 0) return false;
    work.Boxes[static_cast<size_t>(work.Count - 1)].clear();
    --work.Count;
    return true;
}

std::string LeaveGroupHeading(const std::string& text, platform::Prompter& prompter, bool& cut) {
    std::string t = store::Trim(text);
    // Measured after trimming, so spaces that Trim removes do not trigger the message. The flag is
    // set on both paths and the caller need not initialise it.
    cut = t.size() > GroupHeadingWidth;
    if (cut) {
        prompter.Tell("Too many letters",
                      "A group heading can only have 20 character.\n\nIt will be truncated",
                      platform::Icon::Warning);
        t.resize(GroupHeadingWidth);
    }
    return t;
}

CardResult OkGroupHeadings(const std::array<std::string, 7>& boxes, store::Session& session,
                           platform::Prompter& prompter) {
    const int oldCount = std::clamp<int>(session.Practice.GroupHeadingCount, 0, 7);
    // Example with three old headings and box 2 emptied: emptied becomes {2}, the text of box 3 is
    // now heading 2, and renumber holds 3 -> 2. Boxes beyond the old count are new headings that
    // no stored number refers to, so they enter neither collection.
    std::map<int, int> renumber; // old heading number -> new, for headings that move
    std::vector<std::string> headings;
    std::set<int> emptied;
    for (int k = 0; k < 7; ++k) {
        const std::string t = store::Trim(boxes[static_cast<size_t>(k)]);
        if (t.empty()) {
            if (k < oldCount) emptied.insert(k + 1);
            continue;
        }
        headings.push_back(t);
        const int now = static_cast<int>(headings.size());
        if (k < oldCount && now != k + 1) renumber[k + 1] = now;
    }
    // Checked before the first write, so this refusal leaves files and session alone. Headings
    // count from 1 and boxes from 0, hence h - 1.
    const std::set<int> used = UsedGroupHeadings(session.Data);
    for (int h : emptied)
        if (used.count(h)) {
            TellHeadingInUse(prompter);
            return Refused(h - 1);
        }

    store::PracticeSettings p = session.Practice;
    p.GroupHeadingCount = static_cast<std::int16_t>(headings.size());
    for (size_t i = 1; i <= 7; ++i)
        p.GroupHeadings[i] =
            i <= headings.size() ? FitText(headings[i - 1], GroupHeadingWidth) : std::string();

    // The posts of headings that moved up follow them.
    std::vector<std::pair<int, store::EmployeeRecord>> before;
    bool moved = false;
    // Employee records are rewritten only if a heading that moves is really in use; otherwise
    // saving the settings is enough.
    for (const auto& [from, to] : renumber)
        moved = moved || used.count(from);
    try {
        if (moved) {
            for (int e = 1; e <= store::MaxEmployees; ++e) {
                store::EmployeeRecord r = session.Data.ReadEmployeeRecordRaw(e);
                if (!store::InUse(r.InUse)) continue;
                store::EmployeeRecord changed = r;
                bool any = false;
                // Each post is looked up once by its old number, so with 3 -> 2 and 4 -> 3 a post
                // on 4 ends on 3 and does not slide on to 2.
                for (auto& post : changed.Posts)
                    if (auto it = renumber.find(post.GroupHeading); it != renumber.end()) {
                        post.GroupHeading = static_cast<std::int16_t>(it->second);
                        any = true;
                    }
                if (!any) continue;
                // The old record is noted before its write, so a write that throws part-way is
                // also covered when the handler puts records back.
                before.emplace_back(e, r);
                session.Data.WriteEmployeeRecord(e, changed);
            }
        }
        store::WritePracticeSettings(session.Data, p);
    } catch (const std::exception& e) {
        for (auto& [number, record] : before) {
            try {
                session.Data.WriteEmployeeRecord(number, record);
            } catch (const std::exception&) {
            }
        }
        prompter.Tell("Error",
                      std::string("The group headings could not be saved: ") + e.what() +
                          "\n\nNothing has been changed.",
                      platform::Icon::Error);
        return Refused();
    }
    session.Practice = p;
    // The session's copy of the current employee may still carry old heading numbers, so it is
    // read again after a move.
    if (session.CurrentEmployeeNumber >= 1 && session.CurrentEmployeeNumber <= store::MaxEmployees && moved)
        session.CurrentEmployee = session.Data.ReadEmployeeRecordRaw(session.CurrentEmployeeNumber);
    return {CardOutcome::Saved};
}

} // namespace setup
