// Stand-ins for the transaction form in the register's recording tests: a host that remembers
// the request it was opened for, and the form's side of the Record action filled from a draft.
#pragma once

#include "transactions/RecordAction.h"
#include "transactions/TransactionHosts.h"
#include "ui/ButtonResultWindow.h"

namespace RecordingFakes {

class FakeHost : public ButtonResultWindow {
 public:
  explicit FakeHost(const Transactions::HostRequest& r) : request(r) {}
  Transactions::HostRequest request;
};

struct DraftForm : Transactions::RecordForm {
  Transactions::TransactionDraft d;
  ButtonResultWindow* host = nullptr;
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  Transactions::TransactionDraft draft() const override { return d; }
  void finish(qint64 result) override {
    host->ButtonResult = result;
    host->close();
  }
};

}  // namespace RecordingFakes
