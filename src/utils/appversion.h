#pragma once

#include <QJsonObject>

/**
 * A version of the form major.minor.patch.build with an optional update
 * number ("7.0.21.1+u2"); -1 marks a missing part. It is the "ghostVersion"
 * of a clone image's description.
 */
struct AppVersion
{
    int major = -1;
    int minor = -1;
    int patch = -1;
    int build = -1;
    int update = -1;

    /// The five parts as JSON numbers under "major", "minor", "patch",
    /// "build" and "update".
    QJsonObject toJson() const;
    /// Each part from its key; a missing key or a value that is no integer
    /// in the int range gives -1.
    void fromJson(const QJsonObject &object);

    /// Compares the parts in the order major, minor, patch, build, update.
    bool operator<(const AppVersion &other) const;

    /// The version of the installed command-line tool, as its "--version"
    /// prints it; all parts -1 when the tool cannot be run.
    static AppVersion getAppVersion();
};
