#include "app/zodiac.h"

#include "app/userData/userData.h"

void userData::checkDate() {
    const localTime today = localTimeOf(now());
    const constellOfDay day = constellOfDate(today.month, today.day);
    constellDate = day.constellDate;
    curConsetell = day.curConsetell;
    curConsetellAward = day.curConsetellAward;
}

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
