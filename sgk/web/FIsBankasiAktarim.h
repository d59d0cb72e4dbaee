#pragma once

#include "sgk/web/FPortalPenceresi.h"

#include <memory>

class QPushButton;
class TReceteService;

// The bank's staff drug-payment portal: logs in with the pharmacy's stored
// account (only on https pages of the configured host) and turns the shown
// prescription into a local one on "F3 - Kaydet".
class TFIsBankasiAktarim : public TFPortalPenceresi {
    Q_OBJECT
public:
    explicit TFIsBankasiAktarim(QWidget *aOwner = nullptr);
    ~TFIsBankasiAktarim() override;

    QPushButton *btnKaydet() const { return FbtnKaydet; }
    QString KokAdres() const override;
    QUrl GirisSayfasi() const;
    void KaydetClick();

protected:
    void SayfaYuklendi(const QUrl &aAdres) override;

private:
    std::unique_ptr<TReceteService> FReceteService;
    QPushButton *FbtnKaydet;
};
