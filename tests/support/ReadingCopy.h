#pragma once

// Another copy of the program in the middle of a long read of the database
// file: its own connection, with a statement stepped partway, holding the
// file as a reader does until finish().

#include "core/db/Connection.h"

#include <QString>
#include <QtTest>

#include <optional>

namespace testing_support {

struct ReadingCopy
{
    explicit ReadingCopy(const QString &path)
    {
        cnn.open(path);
        // The schema's rows: there in a new database too.
        read.emplace(cnn.prepare(QStringLiteral("select name from sqlite_schema")));
        QVERIFY(read->step());
    }
    // The read finishes.
    void finish() { read.reset(); }

    core::db::Connection cnn;
    std::optional<core::db::Statement> read;
};

} // namespace testing_support
