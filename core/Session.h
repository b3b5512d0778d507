#pragma once

// The run-time state held for the whole run: the shared connection, who is
// logged in with which rights, and what was read from the settings folder.

#include "core/AppPaths.h"
#include "core/db/Connection.h"

#include <array>

namespace core {

// The 21 rights flags, section by section: Edit / Save, Delete, Reports.
enum Right : int {
    SaleEdt, SaleDlt, SaleRpt,
    PurchEdt, PurchDlt, PurchRpt,
    LeaseEdt, LeaseDlt, LeaseRpt,
    CrDrEdt, CrDrDlt, CrDrRpt,
    AccEdt, AccDlt, AccRpt,
    GenEdt, GenDlt, GenRpt,
    BankEdt, BankDlt, BankRpt,
    RightCount
};

struct Session
{
    db::Connection Cnn;
    AppPaths paths;
    QString UserName;
    QString UserPass; // never holds a password in the clear
    int CurUID = 0;
    QString ComputerName;
    QString SysPath;
    QString AdminName;
    QString AdminPass; // the administrator password's hash
    QString PrtSet1, PrtSet2, PrtSet4;
    bool PrtSet3 = false, PrtSet5 = false;
    int PrtSet6 = 0;
    std::array<bool, RightCount> rights{};
    // What the frame's start found wrong, shown with the login window's own.
    QStringList startProblems;

    bool has(Right right) const { return rights[size_t(right)]; }
};

// The one session of the run.
Session &session();

} // namespace core
