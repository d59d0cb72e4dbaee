#include "main/forms/SmsMesajPaneli.h"

#include "data/Sms.h"
#include "data/SmsService.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TSmsMesajPaneli TSmsMesajPaneli::Kur(QWidget *aSayfa)
{
    auto *panel = new QGroupBox(QStringLiteral("Mesaj"), aSayfa);
    panel->setObjectName(QStringLiteral("grpMesaj"));
    auto *sol = new QFormLayout;
    auto *sag = new QFormLayout;
    auto *yatay = new QHBoxLayout(panel);
    yatay->addLayout(sol, 1);
    yatay->addLayout(sag, 1);
    const auto adli = [](auto *aWidget, const char *aAd) {
        aWidget->setObjectName(QString::fromLatin1(aAd));
        return aWidget;
    };
    TSmsMesajPaneli p;
    p.sbeSmsIzah = adli(new QComboBox(panel), "sbeSmsIzah");
    p.btnSmsIzah = adli(new QToolButton(panel), "btnSmsIzah");
    p.btnSmsIzah->setText(QStringLiteral("…"));
    auto *mesajSecimi = new QHBoxLayout;
    mesajSecimi->addWidget(p.sbeSmsIzah, 1);
    mesajSecimi->addWidget(p.btnSmsIzah);
    sol->addRow(QStringLiteral("Mesaj Seçimi"), mesajSecimi);
    p.ecbSmsGonderen = adli(new QLineEdit(panel), "ecbSmsGonderen");
    p.ecbSmsGonderen->setReadOnly(true);
    sol->addRow(QStringLiteral("Gönderen"), p.ecbSmsGonderen);
    p.cbxSmsGonCep = adli(new TNorvik_cxEntityCheckComboBox(panel), "cbxSmsGonCep");
    p.cbxSmsGonCep->SetEmptySelectionText(QStringLiteral("Hepsi"));
    sol->addRow(QStringLiteral("Gönderilecek Cep"), p.cbxSmsGonCep);
    p.ceKontorMiktari = adli(new QLineEdit(panel), "ceKontorMiktari");
    p.ceKontorMiktari->setReadOnly(true);
    p.ceKontorMiktari->setText(QStringLiteral("0"));
    sol->addRow(QStringLiteral("Kalan Kontör Miktar"), p.ceKontorMiktari);
    p.mmSmsIcerik = adli(new TNorvik_cxMemo(panel), "mmSmsIcerik");
    p.mmSmsIcerik->setMaximumHeight(80);
    sag->addRow(QStringLiteral("Mesaj İçeriği"), p.mmSmsIcerik);
    if (auto *l = qobject_cast<QVBoxLayout *>(aSayfa->layout()))
        l->insertWidget(0, panel);
    return p;
}

void TSmsMesajPaneli::SablonSec(QWidget *aSahip, TSmsService &aService, QComboBox *aIzah, TNorvik_cxMemo *aIcerik)
{
    const auto sonuc = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFSmsSec"), aSahip);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok || sonuc->SelectedItems().isEmpty())
        return;
    const TSms *sms = aService.GetByIdRefreshed(sonuc->SelectedItems().first());
    if (!sms)
        return;
    aIzah->clear();
    aIzah->addItem(sms->Izah());
    aIzah->setCurrentIndex(0);
    aIcerik->setPlainText(sms->Icerik());
}

void TSmsMesajPaneli::GonderimRaporunuAc()
{
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(QString::fromLatin1(GonderimRaporu()), nullptr, {});
    if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
        w.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
