#pragma once
// The seven employee group headings. A post refers to a heading by its number, so a heading that posts
// use cannot be removed, and when an emptied heading makes later ones move up the posts follow them.
#include <array>
#include <set>
#include <string>

#include "setup/CardResult.h"

namespace setup {

constexpr size_t GroupHeadingWidth = 20;

// The card's working copy: the count in use and the texts of the seven boxes.
struct GroupHeadingsWork {
    int Count = 0;
    std::array<std::string, 7> Boxes;
};
GroupHeadingsWork GroupHeadingsFromSettings(const store::PracticeSettings& practice);

// The heading numbers that posts in use of employee records in use (leavers included) carry.
std::set<int> UsedGroupHeadings(const store::DataSet& data);

// AddGroup: one more box in use (not beyond seven).
void AddGroupHeading(GroupHeadingsWork& work);
// DeleteGroup: the last heading goes, unless a post uses it (the refusal is shown). False when refused
// or there is nothing to delete.
bool DeleteLastGroupHeading(GroupHeadingsWork& work, const store::DataSet& data,
                            platform::Prompter& prompter);

// Leaving a box: trimmed; cut to 20 with the "Too many letters" message when longer.
std::string LeaveGroupHeading(const std::string& text, platform::Prompter& prompter, bool& cut);

// OK8: the non-empty boxes become headings 1, 2, ... An emptied heading that a post uses is refused;
// posts of headings that move up are renumbered (their employee records rewritten) before the settings
// are saved, and put back when the save fails.
CardResult OkGroupHeadings(const std::array<std::string, 7>& boxes, store::Session& session,
                           platform::Prompter& prompter);

} // namespace setup
