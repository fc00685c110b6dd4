/*
 * Writes each recorded call as one line of text into the shared list, and searches that list by
 * prefix or by whole line.
 */
#include "support/recordingLevelHost.h"

#include <algorithm>

namespace test {

// The prefix is plain text: "hostSetshowTimeAni" also matches the lines of hostSetshowTimeAniEnd,
// so end it with "(" to get one method.
std::vector<std::string> recordingLevelHost::callsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

bool recordingLevelHost::called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Arguments are joined without spaces, as in "hostSetSkillEnable(true,false,true)", and called()
// needs exactly that text.
void recordingLevelHost::hostSetSkillEnable(bool magma, bool eidolon, bool stepPlus) {
    calls.push_back(std::string("hostSetSkillEnable(") + (magma ? "true" : "false") + "," +
                    (eidolon ? "true" : "false") + "," + (stepPlus ? "true" : "false") + ")");
}

void recordingLevelHost::add(const char* name, bool on) {
    calls.push_back(std::string(name) + "(" + (on ? "true" : "false") + ")");
}

void recordingLevelHost::add(const char* name, int value) {
    calls.push_back(std::string(name) + "(" + std::to_string(value) + ")");
}

}  // namespace test
