/*
 * Lists issued invoices filtered by date, payment state, institution and document number, and
 * starts the work on them: new, edit, delete, cancel, print, payment and portal entry. Filter
 * changes and finished actions lead to LoadBrowseList, which fetches rows from the invoice
 * service, fills the grid and resets the buttons. Actions read the focused row through OdakSatir
 * and Alan, and those that change or print an invoice mostly fetch it again by ID first. Invoices
 * linked to Cetas take separate paths for deletion, approval state and printing. FYukleniyor and
 * FGosterildi hold back reloads until the first show has set the filters.
 */
#include "edoc/forms/FKesilenFaturalar.h"
#include "edoc/EBelgeGonderimi.h"
#include "stock/forms/PencereAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporDto.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "edoc/KurumFaturasi.h"
#include "prescription/EFaturaMukellefi.h"
#include "edoc/ResmiFaturaService.h"
#include "edoc/forms/KurumFaturaIptal.h"
#include "invoice/CariBaseService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteService.h"
#include "ui/FRepoKart.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolBar>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

namespace {

// The grid's fields: shown ones first, in grid order, with their captions.
struct TKolon {
    const char *Alan;
    const char *Baslik;
    bool Gorunur;
};
// The position here is also the column number in the grid model: the constructor copies the names
// to FAlanlar in this order, and LoadBrowseList takes caption and visibility by the same index.
// Hidden entries still carry data that the actions and row colours read.
const TKolon kKolonlar[] = {
    {"Tarih", "Tarih", true},
    {"SeriNo", "Seri No", true},
    {"No", "Fatura No", true},
    {"NetTutar", "Fatura Tutarı", true},
    {"ReceteSayisi", "Reçete Sayısı", true},
    {"VadeTarihi", "Vade Tarihi", true},
    {"OdemeDurum", "Ödeme Durumu", true},
    {"CetasOnayDurum", "Onay Durum", true},
    {"CetasAciklama", "Açıklama", true},
    {"DokumNo", "Döküm No", true},
    {"SgkDonem", "Dönem", true},
    {"Gonderildi", "Gönderildi", false},
    {"IsIptal", "İptal", false},
    {"ID", "#", false},
    {"OdemeYapildi", "Ödendi", false},
    {"CariId", "Cari", false},
    {"CetasFaturaId", "Cetas Fatura", false},
    {"CreationTime", "Oluşturma", false},
};

// The service's row map uses the key "Id" where the grid field is named "ID"; other names pass
// unchanged. Without this step the ID column would be empty and the actions would look up invoice
// 0.
QString KaynakAdi(const QString &aAlan)
{
    return aAlan == QLatin1String("ID") ? QStringLiteral("Id") : aAlan;
}

} // namespace

TFKesilenFaturalar::TFKesilenFaturalar(QWidget *aOwner)
    : TFRepoSecim(aOwner), FService(std::make_unique<TResmiFaturaService>())
{
    setObjectName(QStringLiteral("FKesilenFaturalar"));
    setWindowTitle(QStringLiteral("Kesilen Faturalar"));
    // The helper services work on the invoice service's object manager, so the institutions,
    // movements and prescriptions they load belong to the same manager as the invoices. FService
    // therefore has to be created before them.
    FKurumService = std::make_unique<TKurumService>(FService->ObjectManager());
    FCKBHareketService = std::make_unique<TCKBHareketService>(FService->ObjectManager());
    FReceteService = std::make_unique<TReceteService>(FService->ObjectManager());
    for (const TKolon &k : kKolonlar)
        FAlanlar << QString::fromLatin1(k.Alan);

    btnNew()->setText(QStringLiteral("Yeni"));
    btnEdit()->setText(QStringLiteral("Düzelt"));
    btnDelete()->setText(QStringLiteral("Sil"));
    btnPrint()->setText(QStringLiteral("Liste"));
    btnPrint()->setVisible(true);
    btnSelect()->setVisible(false);
    // Creates a named action whose work runs through RunAction. The inner lambda keeps its own
    // copy of aIs, since the parameter is gone by the time the action is triggered.
    const auto eylem = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        auto *a = new QAction(aBaslik, this);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [this, aIs] { RunAction(aIs); });
        return a;
    };
    btnYenile = eylem("btnYenile", QStringLiteral("Yenile"), [this] { LoadBrowseList(true); });
    btnOnayDurumGuncelle = eylem("btnOnayDurumGuncelle", QStringLiteral("Onay Durum Güncelle"), [this] { OnayDurumGuncelle(); });
    btnMedicalFatura = eylem("btnMedicalFatura", QStringLiteral("Yeni Medical Fatura"), [this] { YeniFatura(rfktipMedical); });
    btnSgkFatura = eylem("btnSgkFatura", QStringLiteral("Yeni SGK Fatura"), [this] { YeniFatura(rfktipSgkManuel); });
    btnOptikFatura = eylem("btnOptikFatura", QStringLiteral("Yeni Optik Fatura"), [this] { YeniFatura(rfktipSgkOptik); });
    btnIptal = eylem("btnIptal", QStringLiteral("İptal Fatura"), [this] { IptalEt(); });
    btnFaturaYazdir = eylem("btnFaturaYazdir", QStringLiteral("Fatura Basım"), [this] { FaturaYazdir(); });
    btnEArsivGiris = eylem("btnEArsivGiris", QStringLiteral("E-Arşiv Portal"), [this] { EArsivGiris(); });
    btnHesapliReceteDokumu = eylem("btnHesapliReceteDokumu", QStringLiteral("Hesaplı Reçete Dökümü"), [this] {
        if (OdakSatir() < 0)
            return;
        // A Cetas link is an ID of 1 or more. An empty value converts to 0 and so takes the
        // ordinary listing.
        if (Alan(OdakSatir(), QStringLiteral("CetasFaturaId")).toInt() >= 1)
            CetasReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumu"));
        else
            HesapliReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumu"));
    });
    btnOdemeDurumuDegistir = eylem("btnOdemeDurumuDegistir", QStringLiteral("Ödeme Durumunu Değiştir"),
                                   [this] { OdemeDurumuDegistir(); });
    btnFaturaReceteListesi = eylem("btnFaturaReceteListesi", QStringLiteral("Fatura Reçete Listesi"), [] {});
    // Cetas's own list, by class name: disabled until the Cetas client brings it.
    TWindowRegistry::Instance().BindAction(btnFaturaReceteListesi, QStringLiteral("TFCetasReceteFaturaListesi"));
    // The approval refresh needs the Cetas client; the wiring installs it.
    btnOnayDurumGuncelle->setEnabled(false);
    btnOnayDurumGuncelle->setVisible(false);
    // insertAction places an action before the given one, so the toolbar starts Yenile, Onay Durum
    // Güncelle, Yeni. The group inserted before btnEdit lands between Yeni and Düzelt.
    BarManager()->insertAction(btnNew(), btnYenile);
    BarManager()->insertAction(btnNew(), btnOnayDurumGuncelle);
    BarManager()->insertActions(btnEdit(), {btnMedicalFatura, btnSgkFatura, btnOptikFatura, btnIptal});
    BarManager()->insertActions(btnHelp(), {btnFaturaYazdir, btnEArsivGiris});
    popOzel()->addActions({btnHesapliReceteDokumu, btnOdemeDurumuDegistir});
    popOzel()->addSeparator();
    popOzel()->addAction(btnFaturaReceteListesi);
    connect(btnPrint(), &QAction::triggered, this, [this] { RunAction([this] { ListeYazdir(); }); });

    auto *bar = new QHBoxLayout(cxTabSheet1());
    const auto tarih = [this](const char *aAd) {
        auto *e = new TNorvik_cxDateEdit(cxTabSheet1());
        e->setObjectName(QString::fromLatin1(aAd));
        return e;
    };
    dtBaslangicTarihi = tarih("dtBaslangicTarihi");
    dtBitisTarihi = tarih("dtBitisTarihi");
    cbxOdemeDurumu = new QComboBox(cxTabSheet1());
    cbxOdemeDurumu->setObjectName(QStringLiteral("cbxOdemeDurumu"));
    // LoadBrowseList casts the selected index straight to TOdemeDurumu, so the order of these
    // items must follow the values of that enum.
    cbxOdemeDurumu->addItems({QStringLiteral("Hepsi"), QStringLiteral("Ödenmiş"), QStringLiteral("Ödenmemiş")});
    sbeKurumKartID = new TNorvik_cxSearchButtonEdit(cxTabSheet1());
    sbeKurumKartID->setObjectName(QStringLiteral("sbeKurumKartID"));
    edtDokumNo = new TNorvik_cxTextEdit(cxTabSheet1());
    edtDokumNo->setObjectName(QStringLiteral("edtDokumNo"));
    bar->addWidget(new QLabel(QStringLiteral("Baş. Tarih")));
    bar->addWidget(dtBaslangicTarihi);
    bar->addWidget(new QLabel(QStringLiteral("Bit. Tarih")));
    bar->addWidget(dtBitisTarihi);
    bar->addWidget(new QLabel(QStringLiteral("Ödeme Durumu")));
    bar->addWidget(cbxOdemeDurumu);
    bar->addWidget(new QLabel(QStringLiteral("Kurum Adı")));
    bar->addWidget(sbeKurumKartID, 1);
    bar->addWidget(new QLabel(QStringLiteral("Döküm No")));
    bar->addWidget(edtDokumNo);

    // Setting the filters from code also fires their signals. The two flags suppress those reloads
    // while showEvent fills in the defaults and before the window has been shown.
    const auto yenile = [this] {
        if (!FYukleniyor && FGosterildi)
            RunAction([this] { LoadBrowseList(true); });
    };
    connect(cbxOdemeDurumu, &QComboBox::currentIndexChanged, this, yenile);
    connect(dtBaslangicTarihi, &QLineEdit::editingFinished, this, yenile);
    connect(dtBitisTarihi, &QLineEdit::editingFinished, this, yenile);
    // The document number reloads the list on every change of its text, whereas the dates wait
    // until editing is finished.
    connect(edtDokumNo, &QLineEdit::textChanged, this, yenile);
    // The Cetas columns and button follow the new institution first, so they are right even when
    // the reload is held back.
    connect(sbeKurumKartID, &TNorvik_cxSearchButtonEdit::Changed, this, [this, yenile] {
        CetasKolonlariniAyarla();
        yenile();
    });

    // Sent: green and bold; cancelled: red and struck out, not bold.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (Alan(aRow, QStringLiteral("IsIptal")).toBool())
            aText = QColor(255, 0, 0);
        else if (Alan(aRow, QStringLiteral("Gonderildi")).toBool())
            aText = QColor(0, 128, 0);
        else
            return false;
        return true;
    };
    BrowseGrid()->OnCustomBoldRow = [this](int aRow) {
        return !Alan(aRow, QStringLiteral("IsIptal")).toBool() && Alan(aRow, QStringLiteral("Gonderildi")).toBool();
    };
    BrowseGrid()->OnCustomStrikeOutRow = [this](int aRow) { return Alan(aRow, QStringLiteral("IsIptal")).toBool(); };
}

// The model is closed while FAlanlar and the services still exist, because the drawing callbacks
// come back to this object through Alan.
TFKesilenFaturalar::~TFKesilenFaturalar()
{
    BrowseGridModel()->Close();
}

// Reads a cell by field name instead of column number. A closed model, a row out of range or an
// unknown name gives an invalid QVariant, which converts to 0, false or an empty text, so callers
// may pass row -1.
QVariant TFKesilenFaturalar::Alan(int aRow, const QString &aAd) const
{
    TGridModel *m = BrowseGridModel();
    const int c = FAlanlar.indexOf(aAd);
    if (!m->Active() || aRow < 0 || aRow >= m->rowCount() || c < 0)
        return {};
    return m->Value(aRow, c);
}

// Gives the focused row, or -1 when the model is closed, nothing is focused or the index lies past
// the last row. Row actions start with this and stop on a negative value.
int TFKesilenFaturalar::OdakSatir() const
{
    const int r = BrowseGrid()->currentIndex().row();
    return BrowseGridModel()->Active() && r >= 0 && r < BrowseGridModel()->rowCount() ? r : -1;
}

// Null means that no institution is chosen, which the list query receives as its institution
// argument.
TKurum *TFKesilenFaturalar::SeciliKurum() const
{
    const int id = sbeKurumKartID->CurrentItemId();
    return id > 0 ? FKurumService->GetById(id) : nullptr;
}

void TFKesilenFaturalar::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    // The setup below belongs to the first show. Later shows keep the user's filters and do not
    // connect the selection signal a second time.
    if (FGosterildi)
        return;
    btnSelect()->setVisible(false);
    // Manual portal entry is offered when no e-invoice integration is in use.
    btnEArsivGiris->setVisible(FService->ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak);
    sbeKurumKartID->SetProvider(std::make_shared<TKurumSearchButtonProvider>(*FKurumService));
    // Changing the combo index would otherwise start a reload before both dates are set.
    FYukleniyor = true;
    cbxOdemeDurumu->setCurrentIndex(0);
    const QDateTime simdi = QDateTime::currentDateTime();
    // 720 hours are 30 days: opened on 31 March, the list starts at 1 March.
    dtBaslangicTarihi->SetDate(simdi.addSecs(-720 * 3600).date());
    dtBitisTarihi->SetDate(simdi.date());
    FYukleniyor = false;
    CetasKolonlariniAyarla();
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunAction([this] { ButonDurumlariniAyarla(); }); });
    // Set before the first load, so a load that fails does not cause the setup to run again on the
    // next show.
    FGosterildi = true;
    RunAction([this] { LoadBrowseList(true); });
}

// Matches the two Cetas columns and the approval button to the chosen institution. It runs after
// an institution change and again after each load, because LoadBrowseList first sets column
// visibility from the fixed table.
void TFKesilenFaturalar::CetasKolonlariniAyarla()
{
    const TKurum *k = SeciliKurum();
    const bool cetas = k && k->GLNNo() == KurumFaturasi::CetasGlnNo;
    TGridModel *m = BrowseGridModel();
    // Columns can be addressed only while the model is open. Before the first load just the button
    // is updated.
    if (m->Active()) {
        m->Column(FAlanlar.indexOf(QStringLiteral("CetasOnayDurum"))).Visible = cetas;
        m->Column(FAlanlar.indexOf(QStringLiteral("CetasAciklama"))).Visible = cetas;
        BrowseGrid()->ApplyColumnProperties();
    }
    const TEczaneParametreleri &e = FService->EczaneParametreleri();
    // Needs a Cetas institution, Cetas switched on in the pharmacy parameters and an installed
    // lookup function. Calling GetFaturaById without the last of these would throw, as the
    // std::function is empty.
    btnOnayDurumGuncelle->setVisible(cetas && e.CetasActive && bool(KurumFaturasi::Cetas->GetFaturaById));
    btnOnayDurumGuncelle->setEnabled(btnOnayDurumGuncelle->isVisible());
}

// Checks whether the chosen institution has become an e-invoice user and stores that on its
// record. It applies to the two integrators named below and to institutions not yet marked, so a
// marked one costs no further check.
void TFKesilenFaturalar::KayitKontrolu()
{
    const TEFaturaKullanimTipi tip = FService->ProgramParametreleri().EFaturaKullanimTipi;
    const TKurum *secili = SeciliKurum();
    if ((tip != efktDigitalPlanet && tip != efktEFinans) || !secili || secili->EFaturaKullanicisi())
        return;
    // The record is read afresh before the check changes it, so the save starts from current data.
    TKurum *k = FKurumService->GetByIdRefreshed(secili->Id());
    if (!k)
        return;
    EFaturaMukellefi::Kontrol(tip, *k, k->VergiNosu());
    if (!k->EFaturaKullanicisi())
        return;
    // A failed save is shown as a message and goes no further, so the list still loads.
    try {
        FKurumService->Save(k);
    } catch (const Exception &e) {
        Tools::MessageDialog(tip == efktEFinans ? QStringLiteral("e-Finans Uyarı") : QStringLiteral("Uyarı"), e.Message());
    }
}

void TFKesilenFaturalar::LoadBrowseList(bool)
{
    // The list loads whatever the check gave.
    KayitKontrolu();
    const TKurum *kurum = SeciliKurum();
    const QDate bas = dtBaslangicTarihi->Date();
    const QDate bit = dtBitisTarihi->Date();
    // A date that is not valid becomes a null QDateTime. Valid dates are both passed as midnight
    // at the start of their day.
    const std::vector<QVariantMap> satirlar = FService->GetBrowseKurumFaturaList(
        bas.isValid() ? QDateTime(bas, QTime(0, 0)) : QDateTime(), bit.isValid() ? QDateTime(bit, QTime(0, 0)) : QDateTime(),
        kurum, TOdemeDurumu(cbxOdemeDurumu->currentIndex()), edtDokumNo->text());
    QList<QVariantList> degerler;
    degerler.reserve(int(satirlar.size()));
    for (const QVariantMap &s : satirlar) {
        QVariantList v;
        // Values are appended in FAlanlar order, so they line up with the columns. Two fields come
        // from OdemeYapildi: 1 gives "Ödenmiş" and true, while 0 or a missing value gives
        // "Ödenmemiş" and false.
        for (const QString &a : std::as_const(FAlanlar)) {
            if (a == QLatin1String("OdemeDurum"))
                v << (s.value(QStringLiteral("OdemeYapildi")).toInt() == 1 ? QStringLiteral("Ödenmiş")
                                                                           : QStringLiteral("Ödenmemiş"));
            else if (a == QLatin1String("OdemeYapildi"))
                v << (s.value(a).toInt() == 1);
            else
                v << s.value(KaynakAdi(a));
        }
        degerler << v;
    }
    TGridModel *m = BrowseGridModel();
    m->Open(std::make_unique<TMemoryRowSource>(TMemoryRowSource::FieldsNamed(FAlanlar, true), degerler));
    // Captions, visibility and the amount format are applied after Open, once the model has its
    // columns, and have to be repeated for each load.
    for (int c = 0; c < m->columnCount(); ++c) {
        m->Column(c).Caption = QString::fromUtf8(kKolonlar[c].Baslik);
        m->Column(c).Visible = kKolonlar[c].Gorunur;
    }
    m->Column(FAlanlar.indexOf(QStringLiteral("NetTutar"))).DisplayFormat = QStringLiteral(",0.00");
    // Has to follow the loop, which has just made both Cetas columns visible whatever the
    // institution.
    CetasKolonlariniAyarla();
    if (m->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(m->index(0, 0));
    // Called directly because an empty list focuses no row, so the row-change signal cannot be
    // relied on to disable the buttons.
    ButonDurumlariniAyarla();
}

// Sets the buttons in two stages: first from the grid row, then from the invoice itself, which can
// tighten the result. With no row, the row actions are disabled and the cancel button is hidden.
void TFKesilenFaturalar::ButonDurumlariniAyarla()
{
    const int r = OdakSatir();
    const bool satir = r >= 0;
    // From the row alone, deletion is barred when the invoice is both cancelled and sent. A
    // cancelled invoice that was never sent stays deletable.
    btnDelete()->setEnabled(satir
                            && !(Alan(r, QStringLiteral("IsIptal")).toBool() && Alan(r, QStringLiteral("Gonderildi")).toBool()));
    btnIptal->setVisible(false);
    for (QAction *a : {btnEdit(), btnFaturaYazdir, btnHesapliReceteDokumu, btnOdemeDurumuDegistir})
        a->setEnabled(satir);
    if (!satir)
        return;
    const TResmiFatura *f = FService->GetById(Alan(r, QStringLiteral("ID")).toInt());
    // If the invoice cannot be found, the states taken from the row remain.
    if (!f)
        return;
    // A document already sent may be cancelled but not deleted. The cancel button then appears,
    // greyed out if the cancellation has been done.
    if (f->EBelgeGonderildi()) {
        btnDelete()->setEnabled(false);
        btnIptal->setVisible(true);
        btnIptal->setEnabled(!f->IsIptal());
    }
}

// Opens the invoice card with ID 0, meaning a new record, and the given institution type. A
// KurumId of -1 tells the card that the filter has no institution chosen. The list reloads when
// the card closes with Ok.
void TFKesilenFaturalar::YeniFatura(int aKurumTipi)
{
    const std::shared_ptr<TFormResult> sonuc = TFRepoKart::Execute(
        QStringLiteral("TFKurumFaturasi"), this, 0, true, true,
        {{QStringLiteral("KurumId"), sbeKurumKartID->CurrentItemId() > 0 ? sbeKurumKartID->CurrentItemId() : -1},
         {QStringLiteral("KurumTipi"), aKurumTipi}},
        fskNone);
    if (sonuc && sonuc->Result() == FormResultCode::Ok)
        LoadBrowseList(true);
}

void TFKesilenFaturalar::btnNewClick()
{
    YeniFatura(rfktipHepsi);
}

void TFKesilenFaturalar::btnEditClick()
{
    const int r = OdakSatir();
    if (r < 0)
        return;
    const int id = Alan(r, QStringLiteral("ID")).toInt();
    // Another user may have changed or removed the invoice since the list was loaded, so it is
    // read again and a missing one ends the edit.
    const TResmiFatura *f = FService->GetByIdRefreshed(id);
    if (!f)
        return;
    // One Cetas prescription is enough to set the flag, while the list collects the Cetas ID of
    // every prescription on the invoice, including those that are not Cetas ones.
    bool cetas = false;
    QList<int> cetasIdleri;
    for (const TRecete *rec : FReceteService->GetReceteListByResmiFaturaId(id)) {
        cetas = cetas || rec->CetasRecetesi();
        cetasIdleri << rec->CetasReceteId();
    }
    // The ID list is passed as a raw address of a local variable. It is valid only while this call
    // runs, so the card must not keep the address after it closes, and Execute must not return
    // while the card is open.
    const std::shared_ptr<TFormResult> sonuc = TFRepoKart::Execute(
        QStringLiteral("TFKurumFaturasi"), this, id, true, true,
        {{QStringLiteral("IsCetas"), cetas},
         {QStringLiteral("SelectedCetasReceteIdListPointer"), QVariant::fromValue(quintptr(&cetasIdleri))},
         {QStringLiteral("KurumId"), f->Cari() ? f->Cari()->Id() : -1}},
        fskNone);
    if (sonuc && sonuc->Result() == FormResultCode::Ok)
        LoadBrowseList(true);
}

// Settles the Cetas side of a deletion and returns true when the local invoice may be deleted.
// Approval state 1 refuses, state 0 removes the invoice at Cetas and then asks about the local
// one, and another state asks about the local one alone, leaving Cetas untouched.
bool TFKesilenFaturalar::SilCetas(TResmiFatura *aFatura)
{
    const KurumFaturasi::TCetasFaturaIslemleri &cetas = *KurumFaturasi::Cetas;
    // Without the Cetas client its registration would be left behind there.
    if (!cetas.GetFaturaById || !cetas.FaturaSil) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("CETAS'a kayıtlı fatura, CETAS bağlantısı olmadan silinemez."));
        return false;
    }
    // An invoice account that is not an institution gives null here, and the lookup then receives
    // 0 as the Cetas institution ID.
    const TKurum *kurum = dynamic_cast<const TKurum *>(aFatura->Cari());
    const KurumFaturasi::TCetasFatura c =
        cetas.GetFaturaById(aFatura->CetasFaturaId(), kurum ? kurum->CetasId() : 0, aFatura->Tarih(), aFatura->Tarih());
    // The opening bracket is here and the closing one is in the question texts: series "ABC" and
    // number 15 give "[ABC 15", completed later to "[ABC 15]".
    const QString numara = QStringLiteral("[") + aFatura->SeriNo() + QLatin1Char(' ') + QString::number(aFatura->No());
    if (c.Status != 1) {
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Uyarı"),
                                 QStringLiteral("Norvik'a Kayıtlı olan CETAS Faturası CETAS Sisteminde bulunamadı."),
                                 TNotification::InfoRgb, 6);
        return false;
    }
    if (c.OnayDurum == 1) {
        KurumFaturaIptal::Bildir(QStringLiteral("Uyarı"), QStringLiteral("CETAS tarafından onaylanmış fatura silinemez."),
                                 TNotification::InfoRgb, 6);
        return false;
    }
    if (c.OnayDurum == 0) {
        if (!Tools::ConfirmationDialog(QStringLiteral("CETAS Onay"),
                                       numara + QStringLiteral("] Numaralı Fatura CETAS Sisteminden Silinecektir! Onaylıyormusunuz?"),
                                       mbNo))
            return false;
        // The remote deletion comes first. If it fails, the local invoice keeps its link and the
        // two sides still agree.
        const KurumFaturasi::TCetasCevap s = cetas.FaturaSil(c.FaturaId);
        if (s.Status != 1) {
            KurumFaturaIptal::Bildir(QStringLiteral("CETAS Hata"), s.Aciklama, TNotification::ErrorRgb, 6);
            return false;
        }
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Başarılı"), s.Aciklama, TNotification::SuccessRgb, 6);
        // Asked separately because the Cetas record is already gone by now, so refusing keeps a
        // purely local invoice.
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       numara + QStringLiteral("] Numaralı Fatura NORVIK'tan Silinecektir! Onaylıyormusunuz?"),
                                       mbNo)) {
            // Gone at Cetas: kept here without its link.
            aFatura->SetCetasFaturaId(0);
            // With the link saved as 0, a later deletion takes the ordinary path in btnDeleteClick
            // and does not look for the removed Cetas record.
            FService->Save(aFatura);
            return false;
        }
        return true;
    }
    return Tools::ConfirmationDialog(
        QStringLiteral("Onay"), numara + QStringLiteral("] Numaralı Fatura NORVIK'tan Silinecektir! Onaylıyormusunuz?"), mbNo);
}

void TFKesilenFaturalar::btnDeleteClick()
{
    const int r = OdakSatir();
    // The action's state is tested as well, so a call that does not come from the button obeys the
    // same rule.
    if (r < 0 || !btnDelete()->isEnabled())
        return;
    TResmiFatura *f = FService->GetByIdRefreshed(Alan(r, QStringLiteral("ID")).toInt());
    if (!f)
        return;
    // Tested on the freshly read invoice, since it may have been sent after the buttons were last
    // set.
    if (f->EBelgeGonderildi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("GIB'e gönderilen faturalar silinemez"));
        return;
    }
    // Before anything goes (the Cetas record too): the integrator may hold it.
    TEBelgeGonderimi::SilinmedenOnce(*FService, *f);
    if (f->CetasFaturaId() > 0) {
        // The list reloads after a refusal too, because SilCetas may have removed the Cetas record
        // and saved the invoice without its link.
        if (!SilCetas(f)) {
            LoadBrowseList(true);
            return;
        }
    } else if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                          QStringLiteral("[") + f->SeriNo() + QLatin1Char(' ') + QString::number(f->No())
                                              + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyormusunuz?"),
                                          mbNo)) {
        return;
    }
    FService->Delete(f);
    LoadBrowseList(true);
}

// Fetches the approval state of the focused invoice from Cetas and stores it locally if it
// differs. Each outcome after the lookup gives its own notification, and the list reloads only
// when something was saved.
void TFKesilenFaturalar::OnayDurumGuncelle()
{
    const int r = OdakSatir();
    TResmiFatura *f = r >= 0 ? FService->GetByIdRefreshed(Alan(r, QStringLiteral("ID")).toInt()) : nullptr;
    if (!f) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Güncellemek istediğiniz faturanın üzerine konumlanmanız gerekir."));
        return;
    }
    const KurumFaturasi::TCetasFaturaIslemleri &cetas = *KurumFaturasi::Cetas;
    // An invoice without a Cetas link, or a missing lookup function, ends the action silently.
    if (f->CetasFaturaId() == 0 || !cetas.GetFaturaById)
        return;
    const TKurum *kurum = dynamic_cast<const TKurum *>(f->Cari());
    const KurumFaturasi::TCetasFatura c =
        cetas.GetFaturaById(f->CetasFaturaId(), kurum ? kurum->CetasId() : 0, f->Tarih(), f->Tarih());
    if (c.Status != 1) {
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Uyarı"), QStringLiteral("Fatura bilgisi sistemde bulunamadı."),
                                 TNotification::WarningRgb, 4);
        return;
    }
    // The approval state alone decides whether to save; the description is written together with a
    // changed state.
    if (f->CetasOnayDurum() == c.OnayDurum) {
        KurumFaturaIptal::Bildir(QStringLiteral("CETAS Bilgi"), QStringLiteral("Onay Durumunda Değişiklik Yok."),
                                 TNotification::InfoRgb, 4);
        return;
    }
    f->SetCetasOnayDurum(c.OnayDurum);
    f->SetCetasAciklama(c.Aciklama);
    FService->Save(f);
    KurumFaturaIptal::Bildir(QStringLiteral("CETAS Başarılı"), QStringLiteral("Onay Durumu Güncellendi."),
                             TNotification::SuccessRgb, 4);
    LoadBrowseList(true);
}

void TFKesilenFaturalar::IptalEt()
{
    const int r = OdakSatir();
    if (r < 0)
        return;
    // The shared cancel routine does the work and reports success. After a refusal or failure the
    // list is left as it is.
    if (KurumFaturaIptal::IptalEt(*FService, Alan(r, QStringLiteral("ID")).toInt())) {
        LoadBrowseList(true);
        btnIptal->setEnabled(false);
    }
}

// Switches the payment state by removing or adding the account movement that belongs to the
// invoice. No paid flag is set here; the reload at the end shows the state the service then
// reports.
void TFKesilenFaturalar::OdemeDurumuDegistir()
{
    const int r = OdakSatir();
    if (r < 0)
        return;
    const QString soru = QLocale(QLocale::Turkish).toString(Alan(r, QStringLiteral("Tarih")).toDateTime().date(),
                                                             QLocale::ShortFormat)
        + QStringLiteral(" Tarihli, ") + Alan(r, QStringLiteral("No")).toString()
        + QStringLiteral(" No lu faturanın ödeme durumu değişecektir.") + QStringLiteral("\r\n")
        + QStringLiteral("Devam etmek istiyor musunuz?");
    // Declining this first question leaves without a reload. Declining the later one about
    // crediting the account still reloads.
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbNo))
        return;
    const int id = Alan(r, QStringLiteral("ID")).toInt();
    // This text is half of the key that ties a movement to the invoice. It is used for the search
    // when removing and handed to the movement window when adding, so both must come from the same
    // function.
    const QString aciklama = KurumFaturasi::TahsilatAciklamasi(Alan(r, QStringLiteral("No")).toInt());
    if (Alan(r, QStringLiteral("OdemeYapildi")).toBool()) {
        try {
            // On a manager of its own: the invoice this window holds keeps
            // its movements list, and no entry of it is freed underneath.
            TCKBHareketService hareketler;
            // The search may find no movement, in which case nothing is deleted.
            if (TCKBHareket *h = hareketler.FindCKBHareketiByResmiFaturaIdAndAciklama(id, aciklama))
                hareketler.Delete(h);
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    } else if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                         QStringLiteral("Fatura tutarı kadar kurum alacaklandırılsın mı ?\r\nDevam etmek istiyor musunuz?"),
                                         mbNo)) {
        // The movement window is created by its registered name and starts with the account, the
        // amount, the description and the invoice ID of the row.
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFCariHareketIslemleri"), this,
            {{QStringLiteral("InitialCariId"), Alan(r, QStringLiteral("CariId")).toInt()},
             {QStringLiteral("FaturaToplami"), Alan(r, QStringLiteral("NetTutar")).toDouble()},
             {QStringLiteral("InitialAciklama"), aciklama},
             {QStringLiteral("InitialResmiFaturaId"), id}});
        // Ownership moves only when the window really is a TFRepoForm: w gives it up and the new
        // unique_ptr takes the same object at once. Otherwise w keeps it and destroys it at the
        // end of the block.
        if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
            w.release();
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
        }
    }
    LoadBrowseList(true);
}

void TFKesilenFaturalar::EArsivGiris()
{
    const int r = OdakSatir();
    TKurum *kurum = SeciliKurum();
    // The portal opens even without a focused row or a chosen institution, then with an empty
    // record. With both present the record is filled from the freshly read invoice, and ownership
    // passes to the portal window call.
    auto kayit = std::make_unique<TEArsivPortalDto>();
    if (r >= 0 && kurum) {
        if (const TResmiFatura *f = FService->GetByIdRefreshed(Alan(r, QStringLiteral("ID")).toInt()))
            *kayit = KurumFaturasi::PortalKaydi(*f, *kurum);
    }
    PencereAraclari::EArsivPortalaAktar(this, std::move(kayit));
}

void TFKesilenFaturalar::FaturaYazdir()
{
    const int r = OdakSatir();
    if (r < 0)
        return;
    const int id = Alan(r, QStringLiteral("ID")).toInt();
    // Makes sure the invoice still exists before Load makes it the service's current entity, which
    // is dereferenced below without a further check.
    if (!FService->GetByIdRefreshed(id))
        return;
    FService->Load(id);
    const TResmiFatura *f = FService->Entity();
    // The limit question is asked only if the invoice date falls under the portal. A yes leads to
    // portal entry instead of printing.
    if (FService->isEArsivPortal(f->Tarih())
        && PencereAraclari::EArsivPortalLimitiSorusu(TResmiFaturaService::GetCariUnvan(f->Cari()),
                                                     TCariBaseService::GetEArsivPortalCariLimit(f->Cari()))) {
        EArsivGiris();
        return;
    }
    // The same report name goes to either printing routine; the Cetas link decides which one
    // gathers the data.
    if (f->CetasFaturaId() >= 1)
        CetasReceteDokumuYazdir(QStringLiteral("KurumFaturasi"));
    else
        HesapliReceteDokumuYazdir(QStringLiteral("KurumFaturasi"));
}
