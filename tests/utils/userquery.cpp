// Answers user queries in a process of its own, so that tests can give it a
// user database (nss_wrapper) or a system locale of their choosing.
//
//   yra-user-query admin NAME...   one "NAME=true|false" line per name
//   yra-user-query uyghur          "true" or "false"
#include "utils.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString query = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const auto text = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };

    QTextStream out(stdout);
    if (query == QLatin1String("uyghur")) {
        out << text(Utils::isUyghurLocale()) << Qt::endl;
        return 0;
    }
    if (query == QLatin1String("admin")) {
        for (const QString &name : std::as_const(arguments))
            out << name << '=' << text(Utils::isAdminUser(name)) << Qt::endl;
        return 0;
    }
    return 2;
}
