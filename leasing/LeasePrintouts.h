#pragma once

// The two printouts of a lease: the particulars sheet (rptLeaseInfo) and the
// authority letter printed over the picture of its form (rptauthority); and a
// customer's ledger (AccDetail).

#include "core/db/Connection.h"
#include "leasing/LeaseLookups.h"
#include "reports/engine/Binding.h"

#include <QDate>

namespace leasing {

struct Printout
{
    QString layout;
    Query query;
    bool header = false; // the business header
    reports::ReportSettings settings;
};

// The 33 columns of the particulars sheet, with the business header; a lease
// without a second guarantor prints with those five fields empty.
Printout leaseInfoPrintout(int number);
// The 14 columns of the letter (the last, LID, not printed); Label1 shows the
// book delivery date as "05-Mar-2021".
Printout authorityPrintout(int number, const QDate &bookDelivery);
// The customer's ledger rows in entry order, with the business header, the
// opening balance and the customer above them and the balance below.
Printout customerLedgerPrintout(core::db::Connection &cnn, int cid);

} // namespace leasing
