/*
 * Holds the one table that says which rights flags each control of each window needs, and loads a
 * user's flags from the UsrRight table. rightsFor picks a window's rules out of rightsTable by
 * name, and rightsAllow tests one rule against a flag array such as the one UserRights returns.
 * Loading the flags and applying the rules meet only in that array. rightOf turns a UsrRight
 * section and column into the flag index that both sides use.
 */
#include "core/Rights.h"

namespace core {

const std::vector<RightsRule> &rightsTable()
{
    using E = RightsEffect;
    // Built once, on the first call, and returned by reference from then on. Rules are kept in
    // window order, and a control with more than one flag needs all of them (frmSaleProfit needs
    // both SaleRpt and AccRpt).
    static const std::vector<RightsRule> table = {
        {"frmInfo", "Command2", {GenEdt}},
        {"frmDataClear", "Command1", {GenEdt}},

        // Browse.. stores a photograph at once, so it needs the edit right.
        {"frmCustomerEntry", "Command1", {GenEdt}},
        {"frmCustomerEntry", "Command2", {GenEdt}},
        {"frmCustomerEntry", "Command3", {GenEdt}},
        {"frmCustomerEntry", "Command4", {GenDlt}},
        {"frmCustomerEntry", "Command6", {GenRpt}},

        {"frmGuarantorEntry", "Command1", {GenEdt}},
        {"frmGuarantorEntry", "Command2", {GenEdt}},
        {"frmGuarantorEntry", "Command3", {GenEdt}},
        {"frmGuarantorEntry", "Command4", {GenDlt}},
        {"frmGuarantorEntry", "Command6", {GenRpt}},

        {"frmAdd", "cCommand1", {GenEdt}},
        {"frmAdd", "cCommand2", {GenDlt}},
        {"frmAdd", "Command13", {GenRpt}},

        {"frmStockCard", "Command1", {GenEdt}},
        {"frmStockCard", "Command3", {GenDlt}},
        {"frmStockCard", "Command5", {GenRpt}},

        {"frmPurch", "Command8", {PurchEdt}},
        {"frmPurch", "Command1", {PurchRpt}},
        {"frmPurch", "Command9", {PurchRpt}},
        {"frmPurch", "Command3", {PurchRpt}},

        {"frmPurchVw", "Command8", {PurchEdt}},
        {"frmPurchVw", "Command9", {PurchRpt}},

        // The lease window's whole tab control follows the Reports right.
        {"frmLease", "SST", {LeaseRpt}},
        {"frmLease", "Command1", {LeaseEdt}},
        {"frmLease", "Command6", {LeaseEdt}},
        {"frmLease", "Command3", {LeaseDlt}},
        {"frmLease", "Command4", {LeaseRpt}},
        {"frmLease", "Command7", {LeaseRpt}},

        {"frmInstallment", "Command1", {LeaseEdt}},
        {"frmInstallment", "Command2", {LeaseRpt}},
        {"frmInstallment", "Command4", {LeaseRpt}},

        {"frmSPS", "Command1", {GenRpt}},

        {"frmInv", "Command8", {SaleEdt}},
        {"frmInv", "Command1", {SaleRpt}},
        {"frmInv", "Command9", {SaleRpt}},

        {"frmGSale", "Command1", {SaleEdt}},
        {"frmGSale", "Command2", {SaleRpt}},
        {"frmGSale", "Command5", {SaleRpt}},
        {"frmGSale", "Command6", {SaleRpt}},

        {"frmDealerAcc", "Command1", {AccEdt}},
        {"frmDealerAcc", "Command5", {AccEdt}},
        {"frmDealerAcc", "Command2", {AccRpt}},
        {"frmDealerAcc", "Command6", {AccRpt}},

        {"frmSuppAcc", "Command1", {AccEdt}},
        {"frmSuppAcc", "Command5", {AccEdt}},
        {"frmSuppAcc", "Command2", {AccRpt}},

        {"frmExp", "Command1", {AccEdt}},
        {"frmExp", "Command5", {AccEdt}},
        {"frmExp", "GRDExp", {AccEdt}, E::Editable},
        {"frmExp", "Command3", {AccDlt}},
        {"frmExp", "Command6", {AccRpt}},
        {"frmExp", "Command7", {AccRpt}},
        {"frmExp", "Command8", {AccRpt}},

        {"frmCashTr", "Command6", {AccRpt}},

        {"frmBank", "Command1", {BankEdt}},
        {"frmBank", "Command6", {BankEdt}},
        {"frmBank", "Command11", {BankEdt}},
        {"frmBank", "Command3", {BankDlt}},
        {"frmBank", "Command7", {BankDlt}},
        {"frmBank", "Command10", {BankDlt}},
        {"frmBank", "Command4", {BankRpt}},
        {"frmBank", "Command12", {BankRpt}},
        {"frmBank", "Command13", {BankRpt}},

        {"frmReport", "Command1", {SaleRpt}},
        {"frmReport", "Command2", {SaleRpt}},
        {"frmReport", "Command4", {LeaseRpt}},

        {"frmSale", "Command1", {SaleRpt}},
        {"frmSale", "Command2", {SaleRpt}},
        {"frmSale", "Command4", {SaleRpt}},

        {"frmSaleProfit", "Command1", {SaleRpt, AccRpt}},
        {"frmSaleProfit", "Command2", {SaleRpt, AccRpt}},
        {"frmSaleProfit", "Command4", {SaleRpt, AccRpt}},

        {"frmPurchRep", "Command1", {PurchRpt}},
        {"frmPurchRep", "Command2", {PurchRpt}},
        {"frmPurchRep", "Command4", {PurchRpt}},

        {"frmCustAcc", "Command1", {AccEdt}},
        {"frmCustAcc", "Command2", {AccEdt}},
        {"frmCustAcc", "Command3", {AccEdt}},
        {"frmCustAcc", "Command5", {AccRpt}},
    };
    return table;
}

// Returns copies of the matching rules in table order. A window with no rows, or a misspelt name,
// gets an empty list, so none of its controls is touched.
std::vector<RightsRule> rightsFor(const QString &window)
{
    std::vector<RightsRule> rules;
    for (const RightsRule &rule : rightsTable()) {
        // Case is ignored, so "FRMINFO" finds the rules of "frmInfo".
        if (rule.window.compare(window, Qt::CaseInsensitive) == 0)
            rules.push_back(rule);
    }
    return rules;
}

// Stops at the first flag that is off. A rule with an empty flag list would always allow.
bool rightsAllow(const RightsRule &rule, const RightsFlags &flags)
{
    for (Right right : rule.flags) {
        if (!flags[size_t(right)])
            return false;
    }
    return true;
}

// Sections run 1 to 7 and columns 0 to 2, three flags per section in the order of the Right enum.
// For example, section 3 column 2 gives (3 - 1) * 3 + 2 = 8, which is LeaseRpt. Callers keep to
// these ranges, since nothing here checks them.
Right rightOf(int section, int column)
{
    return Right((section - 1) * 3 + column);
}

// Starts with all 21 flags off and fills in only the sections that have a usable row. A section
// with no row, or with a Sect outside 1 to 7, keeps its three flags off.
RightsFlags UserRights(db::Connection &cnn, int uid)
{
    RightsFlags flags{};
    // Indexed by section number, so slot 0 is never used.
    std::array<bool, 8> seen{};
    const db::Recordset rs =
        cnn.query(QStringLiteral("select * from UsrRight where UID=? order by Sect"), {uid});
    const int sect = rs.fieldIndex(QStringLiteral("Sect"));
    const int columns[3] = {rs.fieldIndex(QStringLiteral("EDT")), rs.fieldIndex(QStringLiteral("DLT")),
                            rs.fieldIndex(QStringLiteral("RPT"))};
    for (int row = 0; row < rs.recordCount(); ++row) {
        const int section = rs.value(row, sect).toInt();
        // The query orders rows by Sect, so when one section has several rows, the first one read
        // decides its flags and the rest are skipped.
        if (section < 1 || section > 7 || seen[size_t(section)])
            continue;
        seen[size_t(section)] = true;
        // EDT, DLT and RPT map to columns 0, 1 and 2. Any non-zero number turns a flag on, and
        // text that does not read as a number counts as zero, which is off.
        for (int column = 0; column < 3; ++column)
            flags[size_t(rightOf(section, column))] = rs.value(row, columns[column]).toDouble() != 0;
    }
    return flags;
}

} // namespace core
