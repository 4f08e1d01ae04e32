/*
 * Copies the name before replace(), which changes the string it runs on, and doubles each toolkit
 * mark so that menu texts and window titles show the name as written.
 */
#include "app/shownname.h"

namespace ShownName {

QString inMenuText(const QString &name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString inWindowTitle(const QString &name)
{
    QString text = name;
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace ShownName
