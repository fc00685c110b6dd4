#include "app/userData/userData.h"

void userData::checkDate() {
    // Today's sign and group are worked out by the day helpers; until they exist nothing
    // of the day is known and the privileges stay off.
}
