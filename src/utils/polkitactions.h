#pragma once

#include <QString>

// The two polkit actions the program asks for before it changes the system or
// a user's data; resources/polkit/com.corvel.yrarecovery.policy defines them.
static const QString ADMIN_AUTH_ACTION_ID = QStringLiteral("com.corvel.yrarecovery.checkAuthentication");
static const QString COMMON_USER_AUTH_ACTION_ID =
    QStringLiteral("com.corvel.yrarecovery.checkCommonUserAuthentication");
