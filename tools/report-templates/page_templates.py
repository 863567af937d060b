#!/usr/bin/env python3
"""Writes the templates of the printed and exported pages (reminders, the two charts; the budget
page prints with the budget report's templates)
in the same on-disk form as make_templates.py, whose helpers it uses."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_templates import GREEN, RED, band, field, footer, page, text  # noqa: E402


def reminders():
    cols = [("Date", "DateDisplay", 0, 90), ("Description", "Description", 96, 380),
            ("Amount", "Amount", 480, 110), ("Status", "Due", 600, 120)]
    header = [text("Caption" + column, caption, x, w, bold=True,
                   align="right" if column == "Amount" else None)
              for caption, column, x, w in cols]
    detail = [field("Reminders." + column, x, w, align="right" if column == "Amount" else None)
              for _, column, x, w in cols]
    return {
        "Report": page(792, 612),
        "Database": {"Queries": [{"Name": "Rows", "Table": "Reminders",
                                  "SQL": "SELECT * FROM Reminders ORDER BY ReminderID"}]},
        "Bands": [band(0, "PageHeader", 20, header), band(1, "Detail", 14, detail, query="Rows"),
                  band(2, "PageFooter", 16, [footer(720)])],
    }


def image(name, x, y, w, h):
    return {"uid": name.replace(" ", ""), "type": "image", "picture": name, "scale": "fit",
            "position": [float(x), float(y), float(w), float(h)]}


def calendar():
    return {"Report": page(792, 612),
            "Bands": [band(0, "ReportHeader", 540, [image("Calendar", 0, 0, 720, 540)])]}


def expenses_chart():
    items = [text("Heading", "Expenses Chart", 0, 720, size="16", bold=True, align="center", h=22),
             text("DateText", "New Text Item 1", 0, 720, size="11", align="center", y=26),
             image("Expenses Chart", 0, 48, 720, 440),
             text("TotalText", "New Text Item 2", 0, 720, size="14", bold=True, align="center",
                  colour=RED, y=496, h=20)]
    return {"Report": page(792, 612), "Bands": [band(0, "ReportHeader", 520, items)]}


def net_worth_chart():
    items = [text("Heading", "Net Worth Trend - Last 12 Months", 0, 720, size="16", bold=True,
                  align="center", h=22),
             image("Net Worth Chart", 0, 30, 720, 420)]
    rows = [("Assets:", "New Text Item 1", GREEN), ("Liabilities:", "New Text Item 2", RED),
            ("Net Worth:", "New Text Item 3", GREEN)]
    for i, (caption, value, colour) in enumerate(rows):
        y = 460 + 18 * i
        items.append(text("Caption%d" % (i + 1), caption, 200, 150, size="12", bold=True,
                          align="right", y=y, h=16))
        items.append(text("Value%d" % (i + 1), value, 360, 200, size="12", bold=True,
                          colour=colour, y=y, h=16))
    return {"Report": page(792, 612), "Bands": [band(0, "ReportHeader", 520, items)]}


def checks():
    # The calibration's sample check: a Letter page without margins, an empty band 0 and the
    # check band 1 over the whole page, its items at the factory points of the check layout.
    # Each shows the test print's text for it; the positions are the item's left and top.
    def item(name, caption, x, y, w, h=14.0):
        return {"uid": "Checks.%s1" % name, "type": "field", "FieldName": "Checks." + name,
                "data": caption, "position": [float(x), float(y), float(w), float(h)]}
    items = [item("Payee", "Payee Goes Here", 68, 95, 300),
             item("AmountText", "One Thousand Two Hundred Forty Five and 23/100******", 26, 119,
                  440),
             item("Memo", "Memo Goes Here", 44, 172, 200),
             item("DateValue", "Date", 386, 62, 100),
             item("Amount", "**1,245.23", 489, 93, 90),
             item("PayeeAddress", "Payee Address", 263, 143, 200, 28),
             item("StubAmount", "Stub Amount", 0, 60, 150),
             item("StubMemo", "Stub Memo", 0, 40, 150),
             item("StubPayee", "Stub Payee", 0, 20, 150),
             item("StubCategory", "Stub Category", 0, 80, 150),
             item("StubDate", "Stub Date", 0, 0, 150)]
    report = page(612, 792)
    report["Page"]["Margins"] = [0.0, 0.0, 0.0, 0.0]
    return {"Report": report,
            "Bands": [{"index": 0, "type": "PageHeader", "visible": True, "height": 0.0,
                       "Items": []},
                      {"index": 1, "type": "Detail", "visible": True, "height": 792.0,
                       "Items": items}]}


TEMPLATES = {
    "Checks Report": checks,
    "Reminders Report": reminders,
    "Reminder Calendar Chart": calendar,
    "Expenses Chart Graph": expenses_chart,
    "Net Worth Chart Graph": net_worth_chart,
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
