/*
 * Ties the store's day fields and share date to the calendar functions: checkDate keeps today's
 * sign and group, getConstellAward judges by those kept fields, while the share and day-or-night
 * checks read the clock at each call.
 */
#include "app/zodiac.h"

#include "app/userData/userData.h"
#include "app/looseValue.h"

void userData::checkDate() {
    const localTime today = localTimeOf(now());
    const constellOfDay day = constellOfDate(today.month, today.day);
    constellDate = day.constellDate;
    curConsetell = day.curConsetell;
    curConsetellAward = day.curConsetellAward;
}

// With day sign 5 the group is 5, 1, 9 and its number 1, so a player of sign 9 gets 1 and one of
// sign 2 gets 0.
int userData::getConstellAward() const {
    constellOfDay day;
    day.constellDate = constellDate;
    day.curConsetell = curConsetell;
    day.curConsetellAward = curConsetellAward;
    return constellAwardFor(day, userInfo.constell.value_or(0));
}

int userData::getDayorNight() const { return dayOrNightOf(localTimeOf(now()).hour); }

void userData::saveShareTime() {
    const localTime today = localTimeOf(now());
    userInfo.shareTimeYear = today.year;
    userInfo.shareTimeMonth = today.month;
    userInfo.shareTimeDay = today.day;
    save();
}

bool userData::getShareAward() const {
    if (!userInfo.shareTimeMonth || !userInfo.shareTimeDay) return true;
    const shareDay last{userInfo.shareTimeYear, *userInfo.shareTimeMonth, *userInfo.shareTimeDay};
    return shareAwardDue(last, localTimeOf(now()));
}

void userData::reGetResType(const std::string& responseText) {
    std::size_t start = 0;
    for (int piece = 0; piece < 10 && start <= responseText.size(); ++piece) {
        std::size_t end = responseText.find('|', start);
        // The last piece runs to the end of the text, so start then passes size() and the loop
        // stops.
        if (end == std::string::npos) end = responseText.size();
        const std::string_view item(responseText.data() + start, end - start);
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos && item.substr(0, colon) == "orvane") {
            // A value that does not read as an integer leaves getResType unchanged, and the search
            // still ends here.
            if (auto v = loose::integer(nlohmann::json(std::string(item.substr(colon + 1))))) {
                getResType = static_cast<int>(*v);
            }
            return;
        }
        start = end + 1;
    }
}
