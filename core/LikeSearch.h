#pragma once

// A search list's "holds the typed text" condition, with the text bound and
// its %, _ and \ taken literally:
//
//   cnn.query("select CID, Name from Customer where " + likeContains("Name"),
//             {containsPattern(Text4->text())});

#include <QString>

namespace core {

// "<column> like ? escape '\'"; the column is the program's own text.
QString likeContains(const QString &column);

// The value to bind for likeContains: "%" + `typed` with %, _ and \ escaped + "%".
QString containsPattern(const QString &typed);
// The same for "begins with the typed text": `typed` escaped + "%".
QString startsPattern(const QString &typed);

} // namespace core
