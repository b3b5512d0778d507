#include "core/LikeSearch.h"

namespace core {

QString likeContains(const QString &column)
{
    return column + QStringLiteral(" like ? escape '\\'");
}

QString containsPattern(const QString &typed)
{
    return QLatin1Char('%') + startsPattern(typed);
}

QString startsPattern(const QString &typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 1);
    for (const QChar c : typed) {
        // Example: typed 50%_a becomes 50\%\_a% here, and %50\%\_a% through containsPattern.
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

} // namespace core
