#pragma once

#include <functional>

class QDialog;

// Runs a dialog modally and returns its result (QDialog::Accepted or Rejected). Tests put
// their own answer in place of the user for as long as a ScopedModalRunner lives.
int RunModal(QDialog& dialog);

class ScopedModalRunner {
public:
    explicit ScopedModalRunner(std::function<int(QDialog&)> answer);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    std::function<int(QDialog&)> m_previous;
};
