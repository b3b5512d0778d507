#include "core/db/Schema.h"

// First version of the business database.
//
// Conventions of every table below:
// - STRICT tables. Text is TEXT COLLATE NOCASE, so that '=' and ORDER BY on
//   names, codes typed as text and passwords ignore the case of letters, as the
//   program's statements expect. Whole numbers (codes, serials, yes/no flags,
//   byte counts) are INTEGER, amounts REAL, dates TEXT 'yyyy-MM-dd' and times
//   TEXT 'HH:mm:ss', pictures BLOB.
// - Every column may be NULL: rows written by older copies of the data, empty
//   bank amounts and unpaid installment dates are stored as NULL and the
//   program reads NULL as "empty".
// - No foreign keys. Deletion guards live in the windows, and some deletions
//   (data clearing, headers without lines) deliberately leave orphans behind.
// - A record number is the INTEGER PRIMARY KEY only where the program keeps one
//   row per number (it looks the number up and updates instead of inserting a
//   second row). Codes that older data may hold twice, numbers typed freely
//   into a grid and serials that two movements may share are plain columns
//   with an ordinary index.
// - Indexes are named ix_<Table>_<columns> and cover every lookup, guard
//   count, per-party ledger walk and "highest number plus one" proposal.

namespace core::db {

const std::vector<std::string_view>& schemaV1Statements()
{
    static const std::vector<std::string_view> statements = {
        // ---- Users, rights and business information ----

        // Users who may log in; pw holds an Argon2id hash of the password, never the password.
        R"(CREATE TABLE usr (
            UID  INTEGER PRIMARY KEY,
            Name TEXT COLLATE NOCASE,
            pw   TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_usr_Name ON usr (Name))",

        // Seven rights rows per user, one per section (1 to 7): edit/save,
        // delete and reports, each 0 or 1.
        R"(CREATE TABLE UsrRight (
            UID  INTEGER,
            Sect INTEGER,
            EDT  INTEGER,
            DLT  INTEGER,
            RPT  INTEGER
        ) STRICT)",
        R"(CREATE INDEX ix_UsrRight_UID_Sect ON UsrRight (UID, Sect))",

        // Numbered business settings: rows 1 to 4 head the printed reports,
        // row 5 the owner, row 10 the note. Vallu is the label the login writes.
        R"(CREATE TABLE Info (
            nbr   INTEGER PRIMARY KEY,
            Vallu TEXT COLLATE NOCASE,
            Valu  TEXT COLLATE NOCASE
        ) STRICT)",

        // ---- Master data ----

        // Lessees. Balance is what the customer still owes on the lease paid
        // last; DID and GDID are kept for older data and written by nothing.
        R"(CREATE TABLE Customer (
            CID            INTEGER PRIMARY KEY,
            Name           TEXT COLLATE NOCASE,
            FName          TEXT COLLATE NOCASE,
            Gender         TEXT COLLATE NOCASE,
            Age            TEXT COLLATE NOCASE,
            Address        TEXT COLLATE NOCASE,
            cnic           TEXT COLLATE NOCASE,
            Contact        TEXT COLLATE NOCASE,
            Typ            TEXT COLLATE NOCASE,
            Monthly_Income REAL,
            Status         INTEGER,
            Balance        REAL,
            DID            INTEGER,
            GDID           INTEGER
        ) STRICT)",
        R"(CREATE INDEX ix_Customer_GDID ON Customer (GDID))",

        // A customer's photograph: the image file's bytes in 10000-byte blocks,
        // possibly followed by filler; FileLength is the file's own length.
        R"(CREATE TABLE CustomerPic (
            CID        INTEGER PRIMARY KEY,
            Picture    BLOB,
            FileLength INTEGER
        ) STRICT)",

        // Guarantors named on leases.
        R"(CREATE TABLE Guarantor (
            GID            INTEGER PRIMARY KEY,
            Name           TEXT COLLATE NOCASE,
            FName          TEXT COLLATE NOCASE,
            Gender         TEXT COLLATE NOCASE,
            Age            TEXT COLLATE NOCASE,
            Address        TEXT COLLATE NOCASE,
            cnic           TEXT COLLATE NOCASE,
            Contact        TEXT COLLATE NOCASE,
            Occupation     TEXT COLLATE NOCASE,
            Monthly_Income REAL
        ) STRICT)",

        // A guarantor's photograph, laid out as CustomerPic.
        R"(CREATE TABLE GuarantorPic (
            GID        INTEGER PRIMARY KEY,
            Picture    BLOB,
            FileLength INTEGER
        ) STRICT)",

        // Vehicle makers. The code is a plain column: the masters window treats
        // a code held by two rows as free, so older data may repeat one.
        R"(CREATE TABLE Company (
            CMPID   INTEGER,
            CmpName TEXT COLLATE NOCASE,
            SHtName TEXT COLLATE NOCASE,
            Address TEXT COLLATE NOCASE,
            Contact TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_Company_CMPID ON Company (CMPID))",

        // Suppliers of stock; Balance mirrors the last running balance of
        // their ledger (what the business owes them).
        R"(CREATE TABLE Supplier (
            SID     INTEGER,
            Name    TEXT COLLATE NOCASE,
            Address TEXT COLLATE NOCASE,
            Contact TEXT COLLATE NOCASE,
            Balance REAL
        ) STRICT)",
        R"(CREATE INDEX ix_Supplier_SID ON Supplier (SID))",

        // Sub-dealers; Balance mirrors their ledger (what they owe) and starts
        // at 0 because a new dealer is inserted without it.
        R"(CREATE TABLE Dealer (
            DID     INTEGER,
            Name    TEXT COLLATE NOCASE,
            Address TEXT COLLATE NOCASE,
            Contact TEXT COLLATE NOCASE,
            Details TEXT COLLATE NOCASE,
            Balance REAL DEFAULT 0
        ) STRICT)",
        R"(CREATE INDEX ix_Dealer_DID ON Dealer (DID))",

        // Storage places of stock units.
        R"(CREATE TABLE Godown (
            GDID    INTEGER,
            GDName  TEXT COLLATE NOCASE,
            Place   TEXT COLLATE NOCASE,
            Remarks TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_Godown_GDID ON Godown (GDID))",

        // Catalogue models. PID is the product code the user types; SNO is the
        // display serial every product list is ordered by.
        R"(CREATE TABLE Product (
            SNO     INTEGER,
            PID     INTEGER,
            PName   TEXT COLLATE NOCASE,
            CMPID   INTEGER,
            CC      TEXT COLLATE NOCASE,
            mcolor  TEXT COLLATE NOCASE,
            Remarks TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_Product_PID ON Product (PID))",
        R"(CREATE INDEX ix_Product_SNO ON Product (SNO))",
        R"(CREATE INDEX ix_Product_CMPID ON Product (CMPID))",

        // ---- Purchasing ----

        // Purchase card headers, one per card number.
        R"(CREATE TABLE PurchM (
            CRD   INTEGER PRIMARY KEY,
            SID   INTEGER,
            Dat   TEXT,
            NTime TEXT
        ) STRICT)",
        R"(CREATE INDEX ix_PurchM_SID ON PurchM (SID))",

        // Stock units, one row per vehicle brought in by a card. PDID is the
        // unit number the sales and leases refer to; Qty is 1 in stock, 0 gone
        // (a recount stores whatever it finds).
        R"(CREATE TABLE Purchase (
            SNO       INTEGER,
            PID       INTEGER,
            PDID      INTEGER,
            PName     TEXT COLLATE NOCASE,
            Cost      REAL,
            Qty       INTEGER,
            Sale      REAL,
            GDID      INTEGER,
            ModelNo   TEXT COLLATE NOCASE,
            ChassisNo TEXT COLLATE NOCASE,
            engineNo  TEXT COLLATE NOCASE,
            CRD       INTEGER,
            Net       REAL
        ) STRICT)",
        R"(CREATE INDEX ix_Purchase_CRD_SNO ON Purchase (CRD, SNO))",
        R"(CREATE INDEX ix_Purchase_PDID ON Purchase (PDID))",
        R"(CREATE INDEX ix_Purchase_PID ON Purchase (PID))",
        R"(CREATE INDEX ix_Purchase_Qty ON Purchase (Qty))",

        // ---- Leasing ----

        // Lease contracts: one stock unit to a customer with one or two
        // guarantors (GID2 0 for none), a down payment and a monthly schedule.
        // The four paper columns record the delivery of the unit's papers.
        R"(CREATE TABLE Lease (
            LID         INTEGER PRIMARY KEY,
            LName       TEXT COLLATE NOCASE,
            Ldate       TEXT,
            CID         INTEGER,
            GID         INTEGER,
            GID2        INTEGER,
            PDID        INTEGER,
            PID         INTEGER,
            TAmount     REAL,
            DPayment    REAL,
            Balance     REAL,
            Mschedule   TEXT COLLATE NOCASE,
            Installment REAL,
            startdate   TEXT,
            GDID        INTEGER,
            Act         INTEGER,
            PaperDel    INTEGER DEFAULT 0,
            Deliveredby TEXT COLLATE NOCASE,
            PaperDate   TEXT,
            Remarks     TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_Lease_PDID ON Lease (PDID))",
        R"(CREATE INDEX ix_Lease_CID ON Lease (CID))",
        R"(CREATE INDEX ix_Lease_GID ON Lease (GID))",
        R"(CREATE INDEX ix_Lease_PID ON Lease (PID))",

        // One row per scheduled month of a lease. Dat stays NULL until the
        // month is paid; MonthName reads back as a date ("January-2021").
        R"(CREATE TABLE Installment (
            LID       INTEGER,
            SNO       INTEGER,
            CID       INTEGER,
            MonthName TEXT COLLATE NOCASE,
            AmountBal REAL,
            Rec       REAL,
            Balance   REAL,
            Dat       TEXT
        ) STRICT)",
        R"(CREATE INDEX ix_Installment_LID_SNO ON Installment (LID, SNO))",
        R"(CREATE INDEX ix_Installment_CID ON Installment (CID))",

        // Customer ledger, one row per voucher line. SNO counts within the
        // customer, Entry is the voucher number over all customers.
        R"(CREATE TABLE CustAcc (
            SNO     INTEGER,
            Dat     TEXT,
            RefNo   REAL,
            CID     INTEGER,
            Entry   INTEGER,
            Details TEXT COLLATE NOCASE,
            BillTot REAL,
            Credit  REAL,
            Debit   REAL,
            Balance REAL,
            USR     TEXT COLLATE NOCASE,
            RNDT    TEXT COLLATE NOCASE,
            CompN   TEXT COLLATE NOCASE,
            loc     REAL
        ) STRICT)",
        R"(CREATE INDEX ix_CustAcc_CID_SNO ON CustAcc (CID, SNO))",
        R"(CREATE INDEX ix_CustAcc_Entry ON CustAcc (Entry))",
        R"(CREATE INDEX ix_CustAcc_RNDT ON CustAcc (RNDT))",

        // Scratch lines of a customer voucher being typed, owned by one user on
        // one computer. The voucher grid shows the columns by position, so the
        // order below is part of the layout.
        R"(CREATE TABLE TempAcc (
            SNO     INTEGER,
            CID     INTEGER,
            Name    TEXT COLLATE NOCASE,
            Details TEXT COLLATE NOCASE,
            dat     TEXT,
            PrevB   REAL,
            Credit  REAL,
            debit   REAL,
            Bal     REAL,
            USR     TEXT COLLATE NOCASE,
            CompN   TEXT COLLATE NOCASE,
            RNDT    TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_TempAcc_USR_CompN ON TempAcc (USR, CompN))",

        // ---- Sales ----

        // Dealer invoice headers, one per invoice number.
        R"(CREATE TABLE SaleM (
            InvnO INTEGER PRIMARY KEY,
            DID   INTEGER,
            Dat   TEXT,
            NTime TEXT
        ) STRICT)",
        R"(CREATE INDEX ix_SaleM_DID ON SaleM (DID))",

        // Dealer invoice lines, one per stock unit sold.
        R"(CREATE TABLE SaleDetail (
            SNO       INTEGER,
            PDID      INTEGER,
            PID       INTEGER,
            PName     TEXT COLLATE NOCASE,
            Cost      REAL,
            Qty       REAL,
            Sale      REAL,
            ModelNo   TEXT COLLATE NOCASE,
            ChassisNo TEXT COLLATE NOCASE,
            engineNo  TEXT COLLATE NOCASE,
            GDID      INTEGER,
            InvnO     INTEGER,
            Net       REAL
        ) STRICT)",
        R"(CREATE INDEX ix_SaleDetail_InvnO_SNO ON SaleDetail (InvnO, SNO))",
        R"(CREATE INDEX ix_SaleDetail_PDID ON SaleDetail (PDID))",
        R"(CREATE INDEX ix_SaleDetail_PID ON SaleDetail (PID))",

        // General sale invoices: one stock unit sold for cash to a walk-in
        // buyer, with the buyer's particulars and a copy of the unit's data.
        // Sale is the amount first charged, Net the amount as last saved.
        R"(CREATE TABLE Invoice (
            InvnO     INTEGER PRIMARY KEY,
            ID        INTEGER,
            dat       TEXT,
            Name      TEXT COLLATE NOCASE,
            FName     TEXT COLLATE NOCASE,
            cnic      TEXT COLLATE NOCASE,
            ContactNo TEXT COLLATE NOCASE,
            Address   TEXT COLLATE NOCASE,
            PID       INTEGER,
            PDID      INTEGER,
            PName     TEXT COLLATE NOCASE,
            Cost      REAL,
            Sale      REAL,
            Qty       INTEGER,
            CC        TEXT COLLATE NOCASE,
            Company   TEXT COLLATE NOCASE,
            ModelNo   TEXT COLLATE NOCASE,
            ChassisNo TEXT COLLATE NOCASE,
            engineNo  TEXT COLLATE NOCASE,
            Color     TEXT COLLATE NOCASE,
            GDID      INTEGER,
            Net       REAL,
            PaperDel  INTEGER,
            DelBy     TEXT COLLATE NOCASE,
            DelDate   TEXT
        ) STRICT)",
        R"(CREATE INDEX ix_Invoice_PDID ON Invoice (PDID))",
        R"(CREATE INDEX ix_Invoice_ID ON Invoice (ID))",

        // ---- Accounts ----

        // Supplier ledger: one row per purchase card (CRD set, EntryNo 0) or
        // manual entry (CRD 0, EntryNo from one sequence over all suppliers).
        // SNO orders a supplier's rows for the running balance; BSNo is the
        // bank statement serial of a "Bank online" entry.
        R"(CREATE TABLE SuppAcc (
            EntryNo  INTEGER DEFAULT 0,
            SNO      INTEGER,
            SID      INTEGER,
            CRD      INTEGER,
            dat      TEXT,
            Detail   TEXT COLLATE NOCASE,
            BillTot  REAL,
            Credit   REAL,
            debit    REAL,
            Balance  REAL,
            CashMode TEXT COLLATE NOCASE,
            BID      INTEGER,
            BSNo     INTEGER DEFAULT 0
        ) STRICT)",
        R"(CREATE INDEX ix_SuppAcc_SID_SNO ON SuppAcc (SID, SNO))",
        R"(CREATE INDEX ix_SuppAcc_CRD ON SuppAcc (CRD))",
        R"(CREATE INDEX ix_SuppAcc_EntryNo ON SuppAcc (EntryNo))",

        // Dealer ledger: one row per dealer invoice (InvnO set, EntryNo 0) or
        // manual entry (InvnO 0). Note debit/Credit run the other way round
        // from the supplier ledger: debit is money received from the dealer.
        R"(CREATE TABLE DealerAcc (
            EntryNo INTEGER DEFAULT 0,
            SNO     INTEGER,
            DID     INTEGER,
            InvnO   INTEGER,
            dat     TEXT,
            Details TEXT COLLATE NOCASE,
            BillTot REAL,
            debit   REAL,
            Credit  REAL,
            Balance REAL
        ) STRICT)",
        R"(CREATE INDEX ix_DealerAcc_DID_SNO ON DealerAcc (DID, SNO))",
        R"(CREATE INDEX ix_DealerAcc_InvnO ON DealerAcc (InvnO))",
        R"(CREATE INDEX ix_DealerAcc_EntryNo ON DealerAcc (EntryNo))",

        // Cash book entries of its own: the opening capital (code 0, at most
        // one) and cash adjustments (code 1).
        R"(CREATE TABLE Cash (
            SNO     INTEGER,
            code    INTEGER,
            Details TEXT COLLATE NOCASE,
            dat     TEXT,
            AmtIn   REAL,
            AMTOut  REAL,
            USR     TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_Cash_SNO ON Cash (SNO))",

        // Cash movements with a running balance; kept for older data, nothing
        // adds rows to it.
        R"(CREATE TABLE CashTransaction (
            SNO     INTEGER,
            dat     TEXT,
            AmtIn   REAL,
            AMTOut  REAL,
            Balance REAL
        ) STRICT)",

        // Bank accounts.
        R"(CREATE TABLE Bank (
            BID     INTEGER PRIMARY KEY,
            BName   TEXT COLLATE NOCASE,
            Accno   TEXT COLLATE NOCASE,
            Contact TEXT COLLATE NOCASE
        ) STRICT)",

        // Bank deposits and withdrawals. nbr is one serial over all banks; a
        // bank's running balance follows its rows in nbr order. Either amount
        // may be NULL and then counts 0.
        R"(CREATE TABLE BankStat (
            nbr        INTEGER,
            BID        INTEGER,
            dat        TEXT,
            Detail     TEXT COLLATE NOCASE,
            Deposite   REAL,
            withdrawal REAL,
            Balance    REAL
        ) STRICT)",
        R"(CREATE INDEX ix_BankStat_nbr ON BankStat (nbr))",
        R"(CREATE INDEX ix_BankStat_BID_nbr ON BankStat (BID, nbr))",

        // Expenses, one per serial, each under an expense head.
        R"(CREATE TABLE Expense (
            SNO    INTEGER PRIMARY KEY,
            EDate  TEXT,
            ExID   INTEGER,
            Detail TEXT COLLATE NOCASE,
            Amount REAL
        ) STRICT)",
        R"(CREATE INDEX ix_Expense_EDate ON Expense (EDate))",
        R"(CREATE INDEX ix_Expense_ExID ON Expense (ExID))",

        // Expense heads, edited directly in a grid: the code is typed by the
        // user and may repeat or be left empty.
        R"(CREATE TABLE ExpHead (
            ExID    INTEGER,
            ExName  TEXT COLLATE NOCASE,
            Remarks TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_ExpHead_ExID ON ExpHead (ExID))",

        // Transaction tokens of account heads. Nothing adds rows; it is asked
        // whether a new token is already taken and emptied by token when an
        // expense is deleted.
        R"(CREATE TABLE AccHeadTr (
            rndt TEXT COLLATE NOCASE
        ) STRICT)",
        R"(CREATE INDEX ix_AccHeadTr_rndt ON AccHeadTr (rndt))",
    };
    return statements;
}

} // namespace core::db
