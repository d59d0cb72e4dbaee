#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class TSms;
class TSmsService;

// The SMS text templates, picked for the message fields of the SMS windows.
// New and Edit open the template card once it is registered; changing and
// deleting templates needs the rights of SMS sending.
class TFSmsSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFSmsSec(QWidget *aOwner = nullptr);
    ~TFSmsSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    // The text of the template of a chosen id ("" when it is gone).
    static QString Icerik(int aId);

    static QString KartClassName() { return QStringLiteral("TFSmsTanim"); }
    static QString BolumKodu() { return QStringLiteral("hizmetler.smsgönderme"); }

protected:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TSmsService> smsService;
    bool FShown = false;
};
