#pragma once

#include "checks/LinkWindow.h"

namespace velmora {

// About the program: its banner and the installation's contact address, which opens a new
// e-mail to the maker.
class TfrmInfo final : public LinkWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfo)
public:
    explicit TfrmInfo(QWidget *owner = nullptr);

protected:
    void openLink() override;
};

// The maker's window: the installation's picture and the link to the maker's web page.
class TfrmSplash final : public LinkWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSplash)
public:
    explicit TfrmSplash(QWidget *owner = nullptr);

protected:
    void openLink() override;
};

} // namespace velmora
