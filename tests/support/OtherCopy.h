#pragma once

// Another copy of the program working on the same database file: a
// connection of its own, each statement it runs committed at once.
//
//   OtherCopy other(f.cnn().path());
//   other.run("insert into Bank (BID, BName) values (?, ?)", {2, "Other Bank"});

#include "core/db/Connection.h"

#include <QString>

namespace testing_support {

struct OtherCopy
{
    explicit OtherCopy(const QString &path) { cnn.open(path); }
    void run(const QString &sql, const core::db::Params &params = {}) { cnn.execute(sql, params); }

    core::db::Connection cnn;
};

} // namespace testing_support
