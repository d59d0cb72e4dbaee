/*
 * Builds the message group box of an SMS screen and carries its text, recipient choice and
 * remaining credit into a sending run. The account query fills the account and credit that the
 * input check, the sending object and later credit readings all use, so it has to run before them.
 * The recipient box likewise needs its provider before it is checked or read. Button work goes
 * through the runner passed to the constructor, while the sending itself is left to TSmsGonderimi.
 */
#include "main/forms/SmsMesajPaneli.h"

#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/Sms.h"
#include "data/SmsService.h"
#include "ui/EnumerationProviders.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

struct TSmsMesajPaneli::Ui {
    QComboBox *sbeSmsIzah = nullptr;
    QToolButton *btnSmsIzah = nullptr;
    QLineEdit *ecbSmsGonderen = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxSmsGonCep = nullptr;
    QLineEdit *ceKontorMiktari = nullptr;
    TNorvik_cxMemo *mmSmsIcerik = nullptr;
    // Both actions stay null until EylemleriEkle runs; the tool bar owns them, unlike the widgets
    // above, which are children of the panel.
    QAction *btnSmsGonder = nullptr;
    QAction *btnSmsGonderimRaporu = nullptr;
    TSmsService Sablonlar;
};

TSmsMesajPaneli::TSmsMesajPaneli(QWidget *aEkran, QWidget *aSayfa, TCalistirici aCalistir)
    : QGroupBox(QStringLiteral("Mesaj"), aSayfa), ui(std::make_unique<Ui>()), FEkran(aEkran),
      FCalistir(std::move(aCalistir))
{
    setObjectName(QStringLiteral("grpMesaj"));
    auto *sol = new QFormLayout;
    auto *sag = new QFormLayout;
    auto *yatay = new QHBoxLayout(this);
    yatay->addLayout(sol, 1);
    yatay->addLayout(sag, 1);
    const auto adli = [](auto *aWidget, const char *aAd) {
        aWidget->setObjectName(QString::fromLatin1(aAd));
        return aWidget;
    };
    ui->sbeSmsIzah = adli(new QComboBox(this), "sbeSmsIzah");
    ui->btnSmsIzah = adli(new QToolButton(this), "btnSmsIzah");
    ui->btnSmsIzah->setText(QStringLiteral("…"));
    auto *mesajSecimi = new QHBoxLayout;
    mesajSecimi->addWidget(ui->sbeSmsIzah, 1);
    mesajSecimi->addWidget(ui->btnSmsIzah);
    sol->addRow(QStringLiteral("Mesaj Seçimi"), mesajSecimi);
    ui->ecbSmsGonderen = adli(new QLineEdit(this), "ecbSmsGonderen");
    ui->ecbSmsGonderen->setReadOnly(true);
    sol->addRow(QStringLiteral("Gönderen"), ui->ecbSmsGonderen);
    ui->cbxSmsGonCep = adli(new TNorvik_cxEntityCheckComboBox(this), "cbxSmsGonCep");
    ui->cbxSmsGonCep->SetEmptySelectionText(QStringLiteral("Hepsi"));
    sol->addRow(QStringLiteral("Gönderilecek Cep"), ui->cbxSmsGonCep);
    ui->ceKontorMiktari = adli(new QLineEdit(this), "ceKontorMiktari");
    ui->ceKontorMiktari->setReadOnly(true);
    ui->ceKontorMiktari->setText(QStringLiteral("0"));
    sol->addRow(QStringLiteral("Kalan Kontör Miktar"), ui->ceKontorMiktari);
    ui->mmSmsIcerik = adli(new TNorvik_cxMemo(this), "mmSmsIcerik");
    ui->mmSmsIcerik->setMaximumHeight(80);
    sag->addRow(QStringLiteral("Mesaj İçeriği"), ui->mmSmsIcerik);
    // Only a vertical page layout gets the panel as its top row; with another layout it stays a
    // child of the page without being placed.
    if (auto *l = qobject_cast<QVBoxLayout *>(aSayfa->layout()))
        l->insertWidget(0, this);

    connect(ui->btnSmsIzah, &QToolButton::clicked, this, [this] { FCalistir([this] { SablonSec(); }); });
    // Setting a template's text also fires textChanged, so templates pass through the same limit
    // as typed text.
    connect(ui->mmSmsIcerik, &QPlainTextEdit::textChanged, this,
            [this] { SmsMetniniSinirla(ui->mmSmsIcerik, MesajUzunlugu); });
}

// Defaulted here because destroying the owned Ui needs its complete type, which only this file
// has.
TSmsMesajPaneli::~TSmsMesajPaneli() = default;

void TSmsMesajPaneli::EylemleriEkle(QToolBar *aBar, const std::function<void()> &aGonder)
{
    const auto dugme = [this, aBar](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = aBar->addAction(aBaslik);
        a->setObjectName(QString::fromLatin1(aAd));
        // The panel is the connection's context, so the actions stop calling into it once it is
        // destroyed, even if the bar lives on.
        connect(a, &QAction::triggered, this, [this, aIs = std::move(aIs)] { FCalistir(aIs); });
        return a;
    };
    ui->btnSmsGonder = dugme("btnSmsGonder", QStringLiteral("Sms Gönder"), aGonder);
    ui->btnSmsGonderimRaporu = dugme("btnSmsGonderimRaporu", QStringLiteral("Sms Gönderim Raporu"), &GonderimRaporunuAc);
    // The delivery report belongs to the account reports: off until it is registered.
    TWindowRegistry::Instance().BindAction(ui->btnSmsGonderimRaporu, QString::fromLatin1(GonderimRaporu()));
}

QAction *TSmsMesajPaneli::GonderimRaporuEylemi() const
{
    return ui->btnSmsGonderimRaporu;
}

void TSmsMesajPaneli::Hazirla()
{
    ui->cbxSmsGonCep->SetProvider(
        std::make_shared<TGonderilecekNumaraTipiProvider>(EnumCaptions<TGonderilecekNumaraTipi>(), true), true);
    // Entry 0 can be checked only after the provider has filled the box; Gonder reads entries 0
    // and 1 by position.
    ui->cbxSmsGonCep->SetChecked(0, true);
}

void TSmsMesajPaneli::HesapSor()
{
    const TSmsGonderimi::THesapDurumu durum = TSmsGonderimi::HesapSor();
    FHesap = durum.Hesap;
    FKontor = durum.Kontor;
    ui->ceKontorMiktari->setText(QString::number(FKontor));
}

void TSmsMesajPaneli::KontorOku()
{
    FKontor = TSmsGonderimi::Kontor(FHesap);
    ui->ceKontorMiktari->setText(QString::number(FKontor));
}

// Moves the focus to the input that failed and returns false. aListe must not be null, since
// missing credit and an empty list both send the focus there; the credit field is read-only and
// offers nothing to correct.
bool TSmsMesajPaneli::GirdiUygun(bool aListeVar, QWidget *aListe)
{
    using H = TSmsGonderimi::TGirdiHatasi;
    const H hata = TSmsGonderimi::GirdiKontrol(ui->mmSmsIcerik->toPlainText(), FKontor,
                                               ui->cbxSmsGonCep->GetSelectedCount() > 0, aListeVar);
    switch (hata) {
    case H::Yok: return true;
    case H::Mesaj: ui->mmSmsIcerik->setFocus(); break;
    case H::Numara: ui->cbxSmsGonCep->setFocus(); break;
    case H::Kontor:
    case H::Liste: aListe->setFocus(); break;
    }
    return false;
}

TSmsGonderimi TSmsMesajPaneli::Gonderim() const
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    // Without loaded program parameters the company falls back to smsHepsi.
    return TSmsGonderimi(FHesap, p ? p->SMS_FirmaID : smsHepsi);
}

bool TSmsMesajPaneli::Gonder(TSmsGonderimi &aGonderim, const QList<TGenelMesajGonderimDto> &aListe)
{
    const bool gitti = aGonderim.ListeyeGonder(ui->mmSmsIcerik->toPlainText(), aListe, ui->cbxSmsGonCep->IsChecked(0),
                                               ui->cbxSmsGonCep->IsChecked(1), FKontor);
    // Read after the attempt and shown even when sending failed; an empty sender leaves the
    // previous one on display.
    if (!aGonderim.Gonderen().isEmpty())
        ui->ecbSmsGonderen->setText(aGonderim.Gonderen());
    // The credit is read again only after a successful send, so a failed one keeps the old figure
    // for the next input check.
    if (gitti)
        KontorOku();
    return gitti;
}

void TSmsMesajPaneli::SablonSec()
{
    const auto sonuc = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFSmsSec"), FEkran);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok || sonuc->SelectedItems().isEmpty())
        return;
    const TSms *sms = ui->Sablonlar.GetByIdRefreshed(sonuc->SelectedItems().first());
    if (!sms)
        return;
    // Clearing first keeps a single entry, the title of the template chosen last.
    ui->sbeSmsIzah->clear();
    ui->sbeSmsIzah->addItem(sms->Izah());
    ui->sbeSmsIzah->setCurrentIndex(0);
    ui->mmSmsIcerik->setPlainText(sms->Icerik());
}

void TSmsMesajPaneli::GonderimRaporunuAc()
{
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(QString::fromLatin1(GonderimRaporu()), nullptr, {});
    if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
        // Ownership moves only once the cast has succeeded; a widget of another type is still
        // deleted by w, and a null one opens nothing.
        w.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
