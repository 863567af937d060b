/*
 * Calls the install function of each library in turn, so that windows can later be opened by name
 * through the registry without their callers knowing the classes. Besides the openers it hooks up
 * the report builders and the page outputs, which the reports page and the main window call
 * through stored functions.
 */
#include "program/ProgramWindows.h"

#include "app/App.h"
#include "checks/CheckWindows.h"
#include "datawindows/DataWindows.h"
#include "datawindows/PreferencesWindow.h"
#include "online/directconnect/DirectConnectWindows.h"
#include "online/directconnect/OnlineBillPayWindows.h"
#include "entities/EntityWindows.h"
#include "entities/PayeeTagWindows.h"
#include "entities/currencies/CurrencyWindow.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "entities/invoices/InvoiceWindow.h"
#include "entities/reminders/RemindersWindow.h"
#include "entities/reminders/ViewGeneralReminderWindow.h"
#include "find/FindWindow.h"
#include "importexport/ExportQifWindow.h"
#include "importexport/ImportWindows.h"
#include "mainwindow/AutoRecordReminders.h"
#include "online/OnlineWindows.h"
#include "online/cloud/CloudWindows.h"
#include "program/PageOutput.h"
#include "program/ReportBuilders.h"
#include "setup/SetupWindows.h"
#include "transactions/InvestmentWindows.h"
#include "transactions/ItemOpener.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpeners.h"

namespace Program {

void InstallProgramWindows() {
  // The application is looked up when a help page is asked for, not during installation.
  DataWindows::InstallDataWindows([](qint64 page) { app().OpenHelpManual(page); });
  // Registered by name here; the function makes a new window at each call.
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("PreferencesWindow"),
                                               [] { return new PreferencesWindow; });
  Entities::InstallEntityWindows();
  Entities::InstallPayeeTagWindows();
  Entities::InstallInvestmentWindows();
  Entities::InstallCurrencyWindows();
  Entities::InstallInvoiceWindows();
  Entities::InstallGeneralReminderViewer();
  Entities::InstallRemindersWindow();
  Checks::InstallCheckWindows();
  Find::InstallFindWindows();
  ImportExport::InstallImportWindows();
  ImportExport::InstallExportWindows();
  DirectConnect::InstallDirectConnectWindows();
  DirectConnect::InstallOnlineBillPayWindows();
  Transactions::InstallTransactionHosts();
  Transactions::InstallInvestmentTransactionHosts();
  Transactions::InstallTransactionWindows();
  MainWindowLife::InstallAutoRecordReminders();
  Setup::InstallSetupWindows();
  CWConnect::InstallOnlineWindows();
  // Gives the reports page its builder, drill-down reports and chart redrawer, and the application
  // its function for making report workers.
  InstallReportBuilders();
  // Gives the main window its source of documents and CSV text.
  InstallPageOutputs();
  CWCloud::InstallCloudWindows();
}

}  // namespace Program
