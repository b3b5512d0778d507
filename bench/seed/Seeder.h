#pragma once

// Generation of a consistent business database at a chosen scale.

#include <QString>

namespace seeding {

struct Scale
{
    int customers = 20000;
    int units = 100000;
    int leases = 30000;
    int ledgerRows = 200000; // SuppAcc + DealerAcc + BankStat
    quint64 seed = 1;
};

struct Counts
{
    qint64 customers = 0, guarantors = 0, suppliers = 0, dealers = 0, products = 0;
    qint64 cards = 0, units = 0, leases = 0, installments = 0;
    qint64 dealerInvoices = 0, dealerLines = 0, generalInvoices = 0;
    qint64 suppAcc = 0, dealerAcc = 0, bankStat = 0, expenses = 0, cash = 0;
    QString summary() const;
};

// Creates (migrating) the database at `path` with its first user and fills it.
Counts seedDatabase(const QString &path, const QString &userName, const QString &password, const Scale &scale);

} // namespace seeding
