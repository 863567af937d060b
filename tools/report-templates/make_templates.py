#!/usr/bin/env python3
"""Writes the report templates of resources/reports in their on-disk form: 2-space indent,
CRLF line ends, "key":value without a blank, doubles with a decimal part. The builders find
their markers ("data":"Caption", "TextColor":"&h00FF0000", "TextSize":"10", the format tokens)
in exactly that form, so edit the sources here and run this script rather than the files."""
import json
import os
import sys

RED = "&h00FF0000"
GREEN = "&h00008000"
BLACK = "&h00000000"
MARGIN = 36.0


def page(width, height):
    return {"Page": {"Width": float(width), "Height": float(height),
                     "Margins": [MARGIN, MARGIN, MARGIN, MARGIN]},
            "Style": {"TextFont": "Arial", "TextSize": "10", "TextColor": BLACK}}


def text(uid, data, x, w, size="10", bold=False, align=None, colour=None, h=14, y=0, **extra):
    style = {"TextSize": size}
    if bold:
        style["TextBold"] = True
    if align:
        style["TextAlign"] = align
    if colour:
        style["TextColor"] = colour
    item = {"uid": uid, "type": "text", "data": data,
            "position": [float(x), float(y), float(w), float(h)], "Style": style}
    item.update(extra)
    return item


def field(name, x, w, size="10", align=None, fmt=None, aggregate=None, bold=False, visible=None,
          h=14, colour=None, y=0):
    style = {"TextSize": size}
    if align:
        style["TextAlign"] = align
    if bold:
        style["TextBold"] = True
    if colour:
        style["TextColor"] = colour
    item = {"uid": name.split(".")[1] + "1", "type": "field", "FieldName": name,
            "position": [float(x), float(y), float(w), float(h)], "Style": style}
    item["uid"] = name + "1"
    if fmt:
        item["format"] = fmt
    if aggregate:
        item["aggregate"] = aggregate
    if visible is not None:
        item["visible"] = visible
    return item


def band(index, kind, height, items, **extra):
    # Item positions are page points: the sources count from the left margin.
    for item in items:
        item["position"][0] += MARGIN
    b = {"index": index, "type": kind, "visible": True, "height": float(height)}
    b.update(extra)
    b["Items"] = items
    return b


def footer(width):
    return text("PageNumber", "[Page] / [Pages]", 0, width, size="9", align="right")


def account_detail():
    # Landscape letter: 720 points between the margins.
    cols = [("Date", "DateDisplay", 0, 62), ("#", "Num", 64, 40), ("Payee", "Payee", 106, 120),
            ("Category", "Category", 228, 110), ("Tags", "Tag", 340, 60),
            ("Memo", "Memo", 402, 100), ("Withdrawal", "Debit", 504, 66),
            ("Deposit", "Credit", 572, 66), ("Balance", "Balance", 640, 62), ("C", "C", 706, 14)]
    right = {"Debit", "Credit", "Balance"}
    header = [text("Title", "Account Detail", 0, 500, size="12", bold=True, h=18)]
    for caption, column, x, w in cols:
        colour = RED if column == "Debit" else GREEN if column == "Credit" else None
        header.append(text("Caption" + column, caption, x, w, bold=True, y=24,
                           align="right" if column in right else None, colour=colour))
    detail = [field("AccountDetail." + column, x, w, align="right" if column in right else None)
              for _, column, x, w in cols]
    detail.append(field("AccountDetail.TransactionID", 0, 1, visible=False, h=1))
    return {
        "Report": page(792, 612),
        "Database": {"Queries": [{"Name": "Rows", "Table": "AccountDetail",
                                  "SQL": "SELECT * FROM AccountDetail ORDER BY rowid"}]},
        "Bands": [band(0, "PageHeader", 44, header), band(1, "Detail", 14, detail, query="Rows"),
                  band(2, "PageFooter", 16, [footer(720)])],
    }


def summary_template(table, title, with_date):
    money = "[with currency symbol]"
    header = [text("Title", title, 0, 400, size="12", bold=True, h=18)]
    if with_date:
        header.append(text("AsOfDate", "New Text Item", 0, 400, size="11", y=20))
    header.append(text("CaptionBalance", "Balance", 400, 140, size="11", bold=True,
                       align="right", y=22 if not with_date else 40))
    group = [field(table + ".Type", 0, 400, size="11", bold=True)]
    group[0]["Style"]["TextBold"] = True
    detail = [field(table + ".Account", 16, 300),
              field(table + ".DisplayBalance", 320, 110, align="right"),
              field(table + ".Balance", 440, 100, align="right", fmt=money)]
    subtotal = [field(table + ".Balance", 440, 100, align="right", fmt=money, aggregate="sum",
                      bold=True)]
    bands = [band(0, "PageHeader", 60 if with_date else 42, header),
             band(1, "GroupHeader", 18, group, groupBy=table + ".Type"),
             band(2, "Detail", 14, detail, query="Rows"),
             band(3, "GroupFooter", 20, subtotal, groupBy=table + ".Type")]
    if not with_date:
        bands.append(band(4, "ReportFooter", 20, [
            text("TotalCaption", "Total", 16, 300, size="11", bold=True),
            field(table + ".Balance", 440, 100, size="11", align="right", fmt=money,
                  aggregate="sum", bold=True)]))
    bands.append(band(len(bands), "PageFooter", 16, [footer(540)]))
    # The balance sheet's builder stages its sections in their fixed order (assets,
    # liabilities, total), so its rows are listed as staged; the accounts report groups by the
    # type captions.
    order = "rowid" if with_date else "UPPER(Type), UPPER(Account)"
    return {
        "Report": page(612, 792),
        "Database": {"Queries": [{"Name": "Rows", "Table": table,
                                  "SQL": "SELECT * FROM %s ORDER BY %s" % (table, order)}]},
        "Bands": bands,
    }


def reconcile():
    cols = [("Date", "DateDisplay", 0, 62), ("#", "Num", 64, 40), ("Payee", "Payee", 106, 150),
            ("Category", "Category", 258, 130), ("Memo", "Memo", 390, 160),
            ("Withdrawal", "Debit", 552, 70), ("Deposit", "Credit", 624, 70), ("C", "C", 700, 20)]
    right = {"Debit", "Credit"}
    header = [text("ReconcileTitle", "Reconcile_Title", 0, 600, size="12", bold=True, h=18)]
    for caption, column, x, w in cols:
        colour = RED if column == "Debit" else GREEN if column == "Credit" else None
        header.append(text("Caption" + column, caption, x, w, bold=True, y=24, size="11",
                           align="right" if column in right else None, colour=colour))
    detail = [field("Reconcile." + column, x, w, align="right" if column in right else None)
              for _, column, x, w in cols]
    detail.append(field("Reconcile.TransactionID", 0, 1, visible=False, h=1))
    totals = []
    rows = [("Cleared Deposits", "Cleared_Deposit"), ("Cleared Withdrawals", "Cleared_Withdrawal"),
            ("Cleared Balance", "Cleared_Balance"), ("Targe Balance", "Target_Balance"),
            ("Difference", "Difference_")]
    # The uids hold no token: the builder replaces the first occurrence anywhere in the text.
    for i, (caption, token) in enumerate(rows):
        totals.append(text("TotalCaption%d" % (i + 1), caption, 420, 160, size="11", bold=True,
                           y=6 + 16 * i))
        totals.append(text("TotalValue%d" % (i + 1), token, 582, 138, size="11", align="right",
                           y=6 + 16 * i))
    return {
        "Report": page(792, 612),
        "Database": {"Queries": [{"Name": "Rows", "Table": "Reconcile",
                                  "SQL": "SELECT * FROM Reconcile ORDER BY rowid"}]},
        "Bands": [band(0, "PageHeader", 44, header), band(1, "Detail", 14, detail, query="Rows"),
                  band(2, "ReportFooter", 90, totals), band(3, "PageFooter", 16, [footer(720)])],
    }


def invoice():
    head = [
        {"uid": "Logo", "type": "image", "picture": "Invoice Logo", "scale": "fit",
         "position": [0.0, 0.0, 160.0, 60.0]},
        text("CompanyName", "Company Name", 300, 240, size="14", bold=True, align="right", h=18),
        text("MyAddress", "My address", 300, 240, align="right", y=20, h=56, WrapLines=True),
        text("CaptionTo", "Bill to", 0, 200, bold=True, y=84),
        text("ToAddress", "To address", 0, 260, y=100, h=70, WrapLines=True),
        text("CaptionNumber", "Invoice #", 340, 90, bold=True, y=100),
        text("InvoiceNumber", "Invoice_Num", 430, 110, align="right", y=100),
        text("CaptionDate", "Date", 340, 90, bold=True, y=116),
        text("InvoiceDate", "Invoice_Date", 430, 110, align="right", y=116),
        text("CaptionDue", "Due", 340, 90, bold=True, y=132),
        text("DueDate", "Due_Date", 430, 110, align="right", y=132),
        text("TextPaid", "PAID", 340, 90, size="14", bold=True, colour=GREEN, y=150, h=18,
             visible="false"),
        text("TextPaidDate", "[Paid Date]", 430, 110, align="right", y=152, visible="false"),
    ]
    captions = [text("CaptionProduct", "Product", 0, 110, bold=True),
                text("CaptionDescription", "Description", 112, 220, bold=True),
                text("CaptionQuantity", "Quantity", 334, 60, bold=True, align="right"),
                text("CaptionRate", "Rate", 396, 70, bold=True, align="right"),
                text("CaptionAmount", "Amount", 468, 72, bold=True, align="right")]
    detail = [field("Invoice.Product", 0, 110), field("Invoice.Description", 112, 220),
              field("Invoice.QTY", 334, 60, align="right", fmt="[no currency symbol 3]"),
              field("Invoice.Rate", 396, 70, align="right", fmt="[no currency symbol]"),
              field("Invoice.Invtot", 468, 72, align="right", fmt="[no currency symbol]")]
    foot = [text("CaptionTotal", "Total", 396, 70, bold=True, align="right"),
            field("Invoice.Invtot", 468, 72, align="right", fmt="[no currency symbol]",
                  aggregate="sum", bold=True),
            text("Message", "Message", 0, 540, y=24, h=40, WrapLines=True)]
    foot[1]["uid"] = "InvoiceTotal"
    # A printed invoice loses no word of a line: the description wraps and its row grows.
    detail[1]["WrapLines"] = True
    return {
        "Report": page(612, 792),
        "Database": {"Queries": [{"Name": "Rows", "Table": "Invoice",
                                  "SQL": "SELECT * FROM Invoice ORDER BY SortOrder"}]},
        "Bands": [band(0, "ReportHeader", 176, head), band(1, "ReportHeader", 18, captions),
                  band(2, "Detail", 14, detail, query="Rows", grow=True),
                  band(3, "ReportFooter", 70, foot, grow=True)],
    }


def cash_flow_summary():
    # Bands by index: 1 the date range, 2 the section (income or expense, the tag, the payee
    # list), 3 the rows, 5 a parent category's subtotal, 6 the section's total, 9 the range's
    # income, expense and difference. The builder hides what the grouping does not show and,
    # by tag, moves the section total (the second amount at 476, 0) off the page.
    t = "CashFlowSummary."
    money = "[with currency symbol]"
    header = [text("Title", "Income vs. Expense Summary", 0, 540, size="12", bold=True, h=18),
              text("CaptionCategory", "Category", 0, 300, size="11", bold=True, y=36),
              text("CaptionAmount", "Amount", 440, 100, size="11", bold=True, align="right",
                   y=36)]
    dates = [text("CaptionDate", "Date:", 0, 44, size="11", bold=True, y=4),
             field(t + "DateDisplay", 46, 400, size="11", y=4, h=16)]
    section = [field(t + "Type", 0, 400, size="11", bold=True, y=2, h=16)]
    # The ids a click on a row drills down with, staged with the row and never shown.
    rows = [field(t + "SubCategory", 16, 300), field(t + "Category", 320, 116, size="9"),
            field(t + "Amount", 440, 100, align="right", fmt=money)] + [
        field(t + column, 0, 1, h=1, visible=False)
        for column in ("CategoryID", "SubCategoryID", "PayeeID")]
    parent = [field(t + "Amount", 440, 100, align="right", fmt=money, aggregate="sum",
                    bold=True, y=2)]
    parent[0]["uid"] = "ParentSubtotal"
    section_total = [field(t + "Amount", 440, 100, align="right", fmt=money, aggregate="sum",
                           bold=True)]
    section_total[0]["uid"] = "SectionTotal"
    totals = [text("CaptionTotalIncome", "Total Income:", 200, 236, size="11", bold=True,
                   align="right", y=6),
              field(t + "Income", 440, 100, size="11", align="right", fmt=money,
                    aggregate="sum", bold=True, colour=GREEN, y=6, h=16),
              text("CaptionTotalExpense", "Total Expense:", 200, 236, size="11", bold=True,
                   align="right", y=22),
              field(t + "Expense", 440, 100, size="11", align="right", fmt=money,
                    aggregate="sum", bold=True, colour=RED, y=22, h=16),
              text("CaptionDifference", "Difference:", 200, 236, size="11", bold=True,
                   align="right", y=38),
              field(t + "Amount", 440, 100, size="11", align="right", fmt=money,
                    aggregate="sum", bold=True, y=38, h=16)]
    totals[1]["uid"], totals[3]["uid"], totals[5]["uid"] = "TotalIncome", "TotalExpense", \
        "TotalDifference"
    return {
        "Report": page(612, 792),
        "Database": {"Queries": [{
            "Name": "Rows", "Table": "CashFlowSummary",
            "SQL": "SELECT * FROM CashFlowSummary ORDER BY DateValue, Upper(Type), "
                   "Upper(Category), Upper(SubCategory), rowid"}]},
        "Bands": [band(0, "PageHeader", 56, header),
                  band(1, "GroupHeader", 24, dates, groupBy=t + "DateValue"),
                  band(2, "GroupHeader", 20, section, groupBy=t + "Type"),
                  band(3, "Detail", 14, rows, query="Rows"),
                  band(5, "GroupFooter", 20, parent, groupBy=t + "Category"),
                  band(6, "GroupFooter", 18, section_total, groupBy=t + "Type"),
                  band(9, "GroupFooter", 60, totals, groupBy=t + "DateValue"),
                  band(4, "PageFooter", 16, [footer(540)])],
    }


def budget_report(rollover):
    # The rows as staged, in the budget list's order: folders, category and total rows, blanks.
    cols = [("Category", "Category", 0, 220)]
    if rollover:
        cols.append(("Rollover", "Rollover", 224, 76))
    x = 304 if rollover else 224
    for caption in ("Budget", "Actual", "Difference"):
        cols.append((caption, caption, x, 76 if rollover else 100))
        x += 80 if rollover else 104
    header = [text("Title", "Budget Report", 0, 300, size="12", bold=True, h=18),
              text("BudgetName", "Budget Name", 0, 400, size="11", y=20)]
    for caption, column, x, w in cols:
        header.append(text("Caption" + column, caption, x, w, bold=True, y=40,
                           align=None if column == "Category" else "right"))
    detail = [field("Budget." + column, x, w, align=None if column == "Category" else "right")
              for _, column, x, w in cols]
    # The list's folder and blank rows stage no text: drawn, they would be an empty band
    # without the folder's caption, which is not staged.
    shown = "SELECT * FROM Budget WHERE " + " OR ".join(
        "Coalesce(%s, '') <> ''" % column for _, column, _, _ in cols) + " ORDER BY rowid"
    return {
        "Report": page(612, 792),
        "Database": {"Queries": [{"Name": "Rows", "Table": "Budget", "SQL": shown}]},
        "Bands": [band(0, "PageHeader", 58, header), band(1, "Detail", 14, detail, query="Rows"),
                  band(2, "PageFooter", 16, [footer(540)])],
    }


def cash_flow_detail():
    # Band 1 holds the rows; its parent column (CashFlowDetail.Category1) shows by parent
    # category only. Groups: the section (income or expense, the tag, the payee list), then the
    # category, parent or payee with its subtotal.
    t = "CashFlowDetail."
    money = "[with currency symbol]"
    cols = [("Date", 0, 60), ("Payee", 62, 140), ("Category", 204, 222), ("Memo", 428, 150),
            ("Account", 580, 80), ("Amount", 662, 58)]
    header = [text("Title", "Income vs. Expense Detail", 0, 500, size="12", bold=True, h=18),
              text("DateRange", "New Text Item", 0, 500, y=20)]
    for caption, x, w in cols:
        colour = RED if caption == "Amount" else None
        header.append(text("Caption" + caption, caption, x, w, bold=True, y=40,
                           align="right" if caption == "Amount" else None, colour=colour))
    rows = [field(t + "DateDisplay", 0, 60), field(t + "Payee", 62, 140),
            field(t + "Category", 204, 90, size="9"), field(t + "SubCategory", 296, 130),
            field(t + "Memo", 428, 150), field(t + "AccountName", 580, 80),
            field(t + "Amount", 662, 58, align="right", fmt=money),
            field(t + "TransactionID", 0, 1, visible=False, h=1)]
    section = [field(t + "Type", 0, 400, size="12", bold=True, y=2, h=18)]
    group = [field(t + "Category", 8, 400, bold=True, y=2)]
    group[0]["uid"] = "GroupName"
    subtotal = [field(t + "Amount", 662, 58, align="right", fmt=money, aggregate="sum",
                      bold=True, y=2)]
    subtotal[0]["uid"] = "GroupTotal"
    return {
        "Report": page(792, 612),
        "Database": {"Queries": [{
            "Name": "Rows", "Table": "CashFlowDetail",
            "SQL": "SELECT * FROM CashFlowDetail ORDER BY Upper(Type), Upper(CategorySort), "
                   "Upper(SubCategory), DateValue, rowid"}]},
        "Bands": [band(0, "PageHeader", 58, header),
                  band(2, "GroupHeader", 22, section, groupBy=t + "Type"),
                  band(3, "GroupHeader", 18, group, groupBy=t + "CategorySort"),
                  band(1, "Detail", 14, rows, query="Rows"),
                  band(4, "GroupFooter", 20, subtotal, groupBy=t + "CategorySort"),
                  band(5, "PageFooter", 16, [footer(720)])],
    }


def transaction_history():
    t = "TransactionHistory."
    cols = [("Date", "DateDisplay", 0, 58), ("#", "Num", 60, 34), ("Payee", "Payee", 96, 112),
            ("Category", "Category", 210, 110), ("Tags", "Tags", 322, 60),
            ("Memo", "Memo", 384, 110), ("Account", "Account", 496, 72),
            ("Amount", "Amount", 570, 64), ("Total", "Balance", 636, 64), ("C", "C", 708, 12)]
    right = {"Amount", "Balance"}
    header = [text("Title", "Transaction History", 0, 500, size="12", bold=True, h=18),
              text("DateRange", "New Text Item", 0, 500, size="10", y=20)]
    for caption, column, x, w in cols:
        header.append(text("Caption" + column, caption, x, w, size="10", bold=True, y=40,
                           align="right" if column in right else None))
    rows = [field(t + column, x, w, size="9", align="right" if column in right else None)
            for _, column, x, w in cols]
    rows.append(field(t + "TransactionID", 0, 1, visible=False, h=1))
    return {
        "Report": page(792, 612),
        "Database": {"Queries": [{"Name": "Rows", "Table": "TransactionHistory",
                                  "SQL": "SELECT * FROM TransactionHistory ORDER BY DateValue, "
                                         "rowid"}]},
        "Bands": [band(0, "PageHeader", 58, header), band(1, "Detail", 13, rows, query="Rows"),
                  band(2, "PageFooter", 16, [footer(720)])],
    }


def comparison(columns):
    # Portrait for three periods, landscape for more; the captions [F01]... and [total] are
    # filled by the builder, the rows come as staged, the total row ("ZZZZZZZZZZ") last.
    t = "Comparison."
    width = 540 if columns == 3 else 720
    name_width = 160 if columns <= 6 else 120
    size = "10" if columns <= 6 else "9"
    step = (width - name_width) / (columns + 1)
    header = [text("Title", "Comparison Report Title", 0, width, size="12", bold=True, h=18),
              text("CaptionCategory", "Category", 0, name_width, size=size, bold=True, y=30)]
    rows = [field(t + "Category", 0, name_width, size=size)]
    for c in range(1, columns + 1):
        x = name_width + step * (c - 1)
        header.append(text("CaptionF%02d" % c, "[F%02d]" % c, x, step - 2, size=size, bold=True,
                           align="right", y=30))
        rows.append(field(t + "F%02d" % c, x, step - 2, size=size, align="right"))
        rows.append(field(t + "F%02dTag" % c, 0, 1, visible=False, h=1))
    x = name_width + step * columns
    header.append(text("CaptionTotal", "[total]", x, step - 2, size=size, bold=True,
                       align="right", y=30))
    rows.append(field(t + "Total", x, step - 2, size=size, align="right", bold=True))
    return {
        "Report": page(612, 792) if columns == 3 else page(792, 612),
        "Database": {"Queries": [{"Name": "Rows", "Table": "Comparison",
                                  "SQL": "SELECT * FROM Comparison ORDER BY Upper(CategorySort)"}]},
        "Bands": [band(0, "PageHeader", 48, header), band(1, "Detail", 14, rows, query="Rows"),
                  band(2, "PageFooter", 16, [footer(width)])],
    }


TEMPLATES = {
    "Account Detail": account_detail,
    "Accounts Report": lambda: summary_template("Accounts", "Accounts", False),
    "Net Worth Report": lambda: summary_template("NetWorth", "Balance Sheet", True),
    "Reconcile Report": reconcile,
    "Invoice Report": invoice,
    "Cash Flow Summary": cash_flow_summary,
    "Budget Report": lambda: budget_report(False),
    "Budget Report Rollover": lambda: budget_report(True),
    "Cash Flow Detail": cash_flow_detail,
    "TransactionHistoryReport": transaction_history,
    "Comparison Report 3": lambda: comparison(3),
    "Comparison Report 6": lambda: comparison(6),
    "Comparison Report 9": lambda: comparison(9),
    "Comparison Report": lambda: comparison(12),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "resources", "reports")
    for name, make in TEMPLATES.items():
        text_ = json.dumps(make(), indent=2, separators=(",", ":"), ensure_ascii=False)
        with open(os.path.join(folder, name + ".zuzoro_report"), "w", encoding="utf-8",
                  newline="") as f:
            f.write(text_.replace("\n", "\r\n") + "\r\n")


if __name__ == "__main__":
    main()
