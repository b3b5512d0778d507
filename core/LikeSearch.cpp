#include "core/LikeSearch.h"

namespace core {

QString likeContains(const QString &column)
{
    return column + QStringLiteral(" like ? escape '\\'");
}

namespace {

void appendEscaped(QString &pattern, const QString &typed)
{
    for (const QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
}

} // namespace

QString containsPattern(const QString &typed)
{
    QString pattern = QStringLiteral("%");
    pattern.reserve(typed.size() + 2);
    appendEscaped(pattern, typed);
    pattern += u'%';
    return pattern;
}

QString startsWithPattern(const QString &typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 1);
    appendEscaped(pattern, typed);
    pattern += u'%';
    return pattern;
}

} // namespace core
