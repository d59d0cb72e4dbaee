#include "main/forms/FGenelMesajGonderimi.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/Sms.h"
#include "data/SmsService.h"
#include "invoice/CariBaseService.h"
#include "main/forms/FSmsTanim.h"
#include "main/forms/WindowLauncher.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EnumerationProviders.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

namespace {

constexpr int kMesajUzunlugu = 160;

// The recipient rows as the grid reads them; read-only.
class TAliciSatirlari : public kalmora::ui::IGridRowSource {
public:
    explicit TAliciSatirlari(const QList<TGenelMesajGonderimDto> &aListe) : FListe(aListe) {}
    QList<TGridField> Fields() const override
    {
        QList<TGridField> alanlar;
        for (const char *ad : {"HesapUnvani", "Telefon", "Telefon1", "HiddenCariId", "HiddenCariGrubuId"}) {
            TGridField f;
            f.FieldName = QString::fromLatin1(ad);
            f.ReadOnly = true;
            alanlar << f;
        }
        return alanlar;
    }
    void Reopen(int) override { FSonraki = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        QList<QVariantList> satirlar;
        for (; FSonraki < FListe.size() && satirlar.size() < aCount; ++FSonraki) {
            const TGenelMesajGonderimDto &d = FListe.at(FSonraki);
            satirlar << QVariantList{d.HesapUnvani, d.Telefon, d.Telefon1, d.HiddenCariId, d.HiddenCariGrubuId};
        }
        return satirlar;
    }
    bool AtEnd() const override { return FSonraki >= FListe.size(); }

private:
    const QList<TGenelMesajGonderimDto> &FListe;
    int FSonraki = 0;
};

struct TBusy {
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};

QDateTime GunVeAy(const TNorvik_cxDateEdit *aEdit)
{
    const QDate d = aEdit->Date();
    return TNorvik_cxDateEdit::IsNullDate(d) ? QDateTime() : QDateTime(d, QTime());
}

} // namespace

TFGenelMesajGonderimi::TFGenelMesajGonderimi(QWidget *aOwner)
    : TFRepoForm(aOwner),
      FCariBaseService(std::make_unique<TCariBaseService>()),
      FSmsService(std::make_unique<TSmsService>()),
      FModel(new TGridModel(this))
{
    setObjectName(QStringLiteral("FGenelMesajGonderimi"));
    setWindowTitle(QStringLiteral("Genel Mesaj Gönderimi"));
    auto *layout = new QVBoxLayout(this);
    BarManager = new QToolBar(this);
    BarManager->setObjectName(QStringLiteral("BarManager"));
    layout->addWidget(BarManager);
    const auto dugme = [this](const char *aAd, const QString &aBaslik, void (TFGenelMesajGonderimi::*aIs)()) {
        QAction *a = BarManager->addAction(aBaslik);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [this, aIs] {
            try {
                (this->*aIs)();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        });
        return a;
    };
    btnRaporAl = dugme("btnRaporAl", QStringLiteral("Rapor Al"), &TFGenelMesajGonderimi::btnRaporAlClick);
    btnSmsGonder = dugme("btnSmsGonder", QStringLiteral("Sms Gönder"), &TFGenelMesajGonderimi::btnSmsGonderClick);
    btnSmsGonderimRaporu = dugme("btnSmsGonderimRaporu", QStringLiteral("Sms Gönderim Raporu"),
                                 &TFGenelMesajGonderimi::btnSmsGonderimRaporuClick);
    // The delivery report belongs to the account reports: off until it is registered.
    TWindowRegistry::Instance().BindAction(btnSmsGonderimRaporu, QStringLiteral("TFSmsGonderimRaporu"));

    auto *filtre = new QHBoxLayout;
    auto *sol = new QFormLayout;
    auto *sag = new QFormLayout;
    filtre->addLayout(sol);
    filtre->addLayout(sag);
    layout->addLayout(filtre);
    const auto adli = [](auto *aWidget, const char *aAd) {
        aWidget->setObjectName(QString::fromLatin1(aAd));
        return aWidget;
    };
    sbeBasCari = adli(new TNorvik_cxSearchButtonEdit(this), "sbeBasCari");
    sbeBitCari = adli(new TNorvik_cxSearchButtonEdit(this), "sbeBitCari");
    auto *aralik = new QHBoxLayout;
    aralik->addWidget(sbeBasCari);
    aralik->addWidget(sbeBitCari);
    sol->addRow(QStringLiteral("Baş. / Bit. Cari"), aralik);
    dteDogumTarihi = adli(new TNorvik_cxDateEdit(this), "dteDogumTarihi");
    sol->addRow(QStringLiteral("Doğum Tarihi"), dteDogumTarihi);
    dteEvlilikTarihi = adli(new TNorvik_cxDateEdit(this), "dteEvlilikTarihi");
    sol->addRow(QStringLiteral("Evlilik Tarihi"), dteEvlilikTarihi);
    dteOzelTarih = adli(new TNorvik_cxDateEdit(this), "dteOzelTarih");
    sol->addRow(QStringLiteral("Özel Tarih"), dteOzelTarih);
    ccbHesapTipi = adli(new TNorvik_cxEntityCheckComboBox(this), "ccbHesapTipi");
    ccbHesapTipi->SetEmptySelectionText(QStringLiteral("Hepsi"));
    sol->addRow(QStringLiteral("Hesap Tipi"), ccbHesapTipi);
    cbxMesajSecimi = adli(new QComboBox(this), "cbxMesajSecimi");
    btnMesajSecimi = adli(new QToolButton(this), "btnMesajSecimi");
    btnMesajSecimi->setText(QStringLiteral("…"));
    auto *mesajSecimi = new QHBoxLayout;
    mesajSecimi->addWidget(cbxMesajSecimi, 1);
    mesajSecimi->addWidget(btnMesajSecimi);
    sag->addRow(QStringLiteral("Mesaj Seçimi"), mesajSecimi);
    connect(btnMesajSecimi, &QToolButton::clicked, this, [this] {
        try {
            MesajSecimiClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    ccbGonderilecekCep = adli(new TNorvik_cxEntityCheckComboBox(this), "ccbGonderilecekCep");
    ccbGonderilecekCep->SetEmptySelectionText(QStringLiteral("Hepsi"));
    sag->addRow(QStringLiteral("Gönderilecek Cep"), ccbGonderilecekCep);
    mmMesajIcerigi = adli(new TNorvik_cxMemo(this), "mmMesajIcerigi");
    connect(mmMesajIcerigi, &QPlainTextEdit::textChanged, this,
            [this] { SmsMetniniSinirla(mmMesajIcerigi, kMesajUzunlugu); });
    sag->addRow(QStringLiteral("Mesaj İçeriği"), mmMesajIcerigi);
    edtKalanKontor = adli(new QLineEdit(this), "edtKalanKontor");
    edtKalanKontor->setReadOnly(true);
    edtKalanKontor->setText(QStringLiteral("0"));
    sag->addRow(QStringLiteral("Kalan Kontör Miktar"), edtKalanKontor);

    grdListe = adli(new kalmora::ui::TNorvik_cxGrid(this), "grdListe");
    layout->addWidget(grdListe, 1);
    FModel->Columns() = {TGridColumn::Of(QStringLiteral("HesapUnvani"), QStringLiteral("Adı Soyadı")),
                         TGridColumn::Of(QStringLiteral("Telefon"), QStringLiteral("Cep Telefonu 1")),
                         TGridColumn::Of(QStringLiteral("Telefon1"), QStringLiteral("Cep Telefonu 2")),
                         TGridColumn::Of(QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariId")),
                         TGridColumn::Of(QStringLiteral("HiddenCariGrubuId"), QStringLiteral("HiddenCariGrubuId"))};
    FModel->Column(3).Visible = false;
    FModel->Column(4).Visible = false;
}

TFGenelMesajGonderimi::~TFGenelMesajGonderimi()
{
    // The grid reads the list through the model: both go before it.
    delete grdListe;
    FModel->Close();
    // The search edits' providers use the party services.
    delete sbeBasCari;
    delete sbeBitCari;
}

void TFGenelMesajGonderimi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    for (TNorvik_cxSearchButtonEdit *edit : {sbeBasCari, sbeBitCari}) {
        edit->SelectItemId(0);
        edit->SetProvider(std::make_shared<THastaCariDoktorKurumSearchButtonProvider>(
            csgHasta, *FCariBaseService, &FCariBaseService->HastaService(), &FCariBaseService->CariService(),
            &FCariBaseService->DoktorService(), &FCariBaseService->KurumService()));
    }
    ccbHesapTipi->SetProvider(
        std::make_shared<TCariSecimGrubuProvider>(EnumCaptions<TCariSecimGrubu>(), true), true);
    ccbGonderilecekCep->SetProvider(
        std::make_shared<TGonderilecekNumaraTipiProvider>(EnumCaptions<TGonderilecekNumaraTipi>(), true),
        true);
    ccbGonderilecekCep->SetChecked(0, true);
    ListeyiGoster();
    // The account is asked once the window stands.
    QTimer::singleShot(0, this, [this] {
        try {
            HesapSor();
            if (FInitialBirthDay.isValid()) {
                ccbHesapTipi->SetChecked(0, true);
                dteDogumTarihi->SetDate(FInitialBirthDay);
                btnRaporAlClick();
            }
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
}

void TFGenelMesajGonderimi::HesapSor()
{
    const TSmsGonderimi::THesapDurumu durum = TSmsGonderimi::HesapSor();
    SMS_User = durum.Hesap.User;
    SMS_Pass = durum.Hesap.Pass;
    SMS_Bayi = durum.Hesap.Bayi;
    FKontor = durum.Kontor;
    edtKalanKontor->setText(QString::number(FKontor));
}

void TFGenelMesajGonderimi::KontorOku()
{
    FKontor = TSmsGonderimi::Kontor({SMS_User, SMS_Pass, SMS_Bayi});
    edtKalanKontor->setText(QString::number(FKontor));
}

void TFGenelMesajGonderimi::ListeyiGoster()
{
    FModel->Close();
    FModel->Open(std::make_unique<TAliciSatirlari>(FListe));
    FModel->LoadAll();
    grdListe->SetDataSource(FModel);
    grdListe->setColumnHidden(3, true);
    grdListe->setColumnHidden(4, true);
}

void TFGenelMesajGonderimi::btnRaporAlClick()
{
    CommitActiveEdit(focusWidget());
    const TSmsGonderimi::TAliciListesiKaynagi &kaynak = TSmsGonderimi::AliciListesiKaynagi();
    if (!kaynak) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Alıcı listesini veren rapor bu programda henüz yok!"));
        return;
    }
    TGenelMesajFiltresi filtre;
    filtre.BaslangicCariId = sbeBasCari->CurrentItemId() > 0 ? QString::number(sbeBasCari->CurrentItemId()) : QString();
    filtre.BitisCariId = sbeBitCari->CurrentItemId() > 0 ? QString::number(sbeBitCari->CurrentItemId()) : QString();
    filtre.DogumTarihi = GunVeAy(dteDogumTarihi);
    filtre.EvlilikTarihi = GunVeAy(dteEvlilikTarihi);
    filtre.OzelTarih = GunVeAy(dteOzelTarih);
    QStringList tipler;
    for (int i = 0; i < ccbHesapTipi->GetSelectedCount(); ++i)
        tipler << QString::number(ccbHesapTipi->GetSelectedItemId(i));
    filtre.HesapTipi = tipler.join(QLatin1Char(','));
    const TBusy mesgul;
    FModel->Close();
    FListe = kaynak(filtre);
    ListeyiGoster();
}

void TFGenelMesajGonderimi::MesajSecimiClick()
{
    const auto sonuc = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFSmsSec"), this);
    if (!sonuc || sonuc->Result() != FormResultCode::Ok || sonuc->SelectedItems().isEmpty())
        return;
    const TSms *sms = FSmsService->GetByIdRefreshed(sonuc->SelectedItems().first());
    if (!sms)
        return;
    cbxMesajSecimi->clear();
    cbxMesajSecimi->addItem(sms->Izah());
    cbxMesajSecimi->setCurrentIndex(0);
    mmMesajIcerigi->setPlainText(sms->Icerik());
}

void TFGenelMesajGonderimi::btnSmsGonderimRaporuClick()
{
    TWindowLaunch rapor;
    rapor.ClassName = QStringLiteral("TFSmsGonderimRaporu");
    rapor.Kind = TWindowLaunch::Document;
    rapor.Id = -1;
    rapor.ShowKind = fskModal;
    rapor.Open();
}

bool TFGenelMesajGonderimi::PublishContext()
{
    const QModelIndex i = grdListe->currentIndex();
    const int id = i.isValid() ? FModel->FieldValue(i.row(), QStringLiteral("HiddenCariId")).toInt() : 0;
    const int grup = i.isValid() ? FModel->FieldValue(i.row(), QStringLiteral("HiddenCariGrubuId")).toInt() : 0;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(id > 0 ? id : -1));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(id > 0 ? grup : 0));
    return id > 0;
}

bool TFGenelMesajGonderimi::CheckSmsSendInput()
{
    using H = TSmsGonderimi::TGirdiHatasi;
    const H hata = TSmsGonderimi::GirdiKontrol(mmMesajIcerigi->toPlainText(), FKontor,
                                               ccbGonderilecekCep->GetSelectedCount() > 0, !FListe.isEmpty());
    switch (hata) {
    case H::Yok: return true;
    case H::Mesaj: mmMesajIcerigi->setFocus(); break;
    case H::Numara: ccbGonderilecekCep->setFocus(); break;
    case H::Kontor:
    case H::Liste: grdListe->setFocus(); break;
    }
    return false;
}

void TFGenelMesajGonderimi::btnSmsGonderClick()
{
    if (!CheckSmsSendInput())
        return;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    TSmsGonderimi gonderim({SMS_User, SMS_Pass, SMS_Bayi}, p ? p->SMS_FirmaID : smsHepsi);
    grdListe->setEnabled(false);
    bool gitti = false;
    try {
        gitti = gonderim.ListeyeGonder(mmMesajIcerigi->toPlainText(), FListe, ccbGonderilecekCep->IsChecked(0),
                                       ccbGonderilecekCep->IsChecked(1), FKontor);
    } catch (...) {
        grdListe->setEnabled(true);
        throw;
    }
    grdListe->setEnabled(true);
    if (gitti)
        KontorOku();
    grdListe->setFocus();
    if (FModel->rowCount() > 0)
        grdListe->setCurrentIndex(FModel->index(0, 0));
}
