/*
 * Shows and edits the owed-drug lines of one patient and moves marked lines on to a prescription
 * or a retail sale. Choosing a patient runs HastaSec, which puts the id in FHastaId and then
 * reloads; loading, permission checks and the toolbar actions read that id, so it must be set
 * first. Grid rows are value lists in the order of Sutunlar: Satir fills them from the service's
 * DTO and SatirKaydet reads them back by column name. Scanned and chosen products both arrive in
 * UrunGir. Lines are handed between grid, service and reports by transient id, and
 * AltBilgileriYenile brings the footer up to date after a change.
 */
#include "prescription/forms/FBorcIlac.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/PaylasimMessageDto.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsMessages.h"
#include "common/ToolsText.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Hasta.h"
#include "data/SharingAppsService.h"
#include "data/SharingItemsService.h"
#include "data/PaylasimTools.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/Kurum.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/BorcIlacService.h"
#include "prescription/HastaService.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoHareket.h"
#include "ui/KartSayfasi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>
#include <QUrl>

using kalmora::ui::TGridColumn;

namespace {

// A hidden column still holds a value in each row, which is how ids and pack data travel with a
// line without being shown. The field name doubles as the caption since nobody sees it.
TGridColumn gizli(const char *aAlan)
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromLatin1(aAlan));
    c.Visible = false;
    c.ReadOnly = true;
    return c;
}

// Fixed to Turkish notation whatever the system locale is: 1234.5 becomes "1.234,50".
QString tutar(double aDeger)
{
    return QLocale(QLocale::Turkish).toString(aDeger, 'f', 2);
}

} // namespace

// FStokService is built on FService's object manager, so FService has to be constructed first.
// Sharing the manager lets a TStok found through one service be handed to the other, as
// AltBilgileriYenile does for price and stock.
TFBorcIlac::TFBorcIlac(QWidget *aOwner)
    : TFGunlukStokBelgesi(aOwner), FService(std::make_unique<TBorcIlacService>()),
      FStokService(std::make_unique<TStokService>(FService->ObjectManager()))
{
    setObjectName(QStringLiteral("FBorcIlac"));
    setWindowTitle(QStringLiteral("Borç İlaç"));
    SetFisTipi(sftBorcIlac);
    FService->SkipRefreshMechanism = true;
    FService->SkipFreeUnAttachedObjects = true;
    // A long document shows its progress once more than 500 lines were read.
    FService->ProcOfLoadRecords = [this](TStok *, int aSayi) {
        if (aSayi <= 500)
            return;
        // Opened on the first call past the limit (the 501st line) and reused by the later calls.
        // HastaSec drops it when its load ends. Without an entity the maximum is given as 0.
        if (!FYukleniyor) {
            TBorcIlac *fis = FService->Entity();
            FYukleniyor = Tools::Interaction().BeginProgress(
                QStringLiteral("Yükleniyor..."), QString(), fis ? int(fis->StokHareketleri().Items().size()) : 0, false);
        }
        FYukleniyor->Update(aSayi, QString::number(aSayi));
    };

    // The document follows the patient, not a day.
    deTarih()->hide();
    // The date's caption is found through its buddy link; hiding the editor alone would leave the
    // label standing by itself.
    for (QLabel *l : tsFisBilgileri()->findChildren<QLabel *>())
        if (l->buddy() == deTarih())
            l->hide();
    sbeHastaID = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    sbeHastaID->setObjectName(QStringLiteral("sbeHastaID"));
    sbeHastaID->SetProvider(std::make_shared<THastaSearchButtonProvider>(FService->HastaService()));
    auto *hastaEtiketi = new QLabel(QStringLiteral("Hasta Adı/Soyadı"), tsFisBilgileri());
    hastaEtiketi->setBuddy(sbeHastaID);
    auto *ust = qobject_cast<QBoxLayout *>(tsFisBilgileri()->layout());
    ust->addWidget(hastaEtiketi);
    ust->addWidget(sbeHastaID, 1);
    // FHastaSeciliyor is set while code writes a patient into the box. Without this check that
    // write would come back here and load the same document a second time.
    connect(sbeHastaID, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        if (FHastaSeciliyor)
            return;
        const int id = sbeHastaID->CurrentItemId();
        // Any id that is not positive becomes -1, the value for "no patient", so emptying the box
        // also runs HastaSec and clears the previous patient's state.
        RunUserAction([this, id] { HastaSec(id > 0 ? id : -1); }, this);
    });

    // The footer: the patient's balance, the totals and the focused product.
    auto *alt = new QGridLayout(tsAltToplamlar());
    // Makes one caption and value pair of the footer. A pair takes two grid columns: aSutun 0 uses
    // columns 0 and 1, aSutun 1 uses 2 and 3. The caption is UTF-8 for its Turkish letters, the
    // object name plain Latin-1.
    const auto alan = [this, alt](const char *aAd, const char *aBaslik, int aSatir, int aSutun) {
        auto *deger = new QLabel(tsAltToplamlar());
        deger->setObjectName(QString::fromLatin1(aAd));
        deger->setMinimumWidth(90);
        auto *etiket = new QLabel(QString::fromUtf8(aBaslik), tsAltToplamlar());
        etiket->setBuddy(deger);
        alt->addWidget(etiket, aSatir, aSutun * 2);
        alt->addWidget(deger, aSatir, aSutun * 2 + 1);
        return deger;
    };
    lblHastaBakiyesi = alan("lblHastaBakiyesi", "Hasta Bakiyesi", 0, 0);
    lblToplamBorcIlac = alan("lblToplamBorcIlac", "Toplam Borç İlaç", 1, 0);
    lblIsaretliToplam = alan("lblIsaretliToplam", "İşaretli Borç İlaç Toplamı", 2, 0);
    lblMevcut = alan("lblMevcut", "Mevcut", 0, 1);
    lblFiyat = alan("lblFiyat", "Fiyat", 1, 1);
    lblFiyatTarihi = alan("lblFiyatTarihi", "Fiyat Tarihi", 2, 1);
    reNotlar = new QTextEdit(tsAltToplamlar());
    reNotlar->setObjectName(QStringLiteral("reNotlar"));
    reNotlar->setReadOnly(true);
    reNotlar->setMaximumHeight(70);
    reNotlar->hide();
    // Column 4 is the first one free after the two pairs of columns. The notes span the three
    // footer rows and take the spare width; a third pair column would collide with them.
    alt->addWidget(reNotlar, 0, 4, 3, 1);
    alt->setColumnStretch(4, 1);

    // Rows are marked with Space; the marked total follows.
    if (auto *p = kalmora::ui::TDevExpressGridProperties::GetGridProperties(MasterGrid()))
        p->SetMultiSelect(true);
    // The total goes through Sonra instead of being summed inside the selection event, so the
    // marks are read after the grid has dealt with the change.
    MasterGrid()->OnSelectRecord = [this](kalmora::ui::TNorvik_cxGrid *, const QList<int> &, int, bool, bool &) {
        Sonra([this] { lblIsaretliToplam->setText(tutar(IsaretliToplam())); });
    };

    // Tool bar.
    QAction *yazdir = Button(QStringLiteral("btnPrint"));
    yazdir->setVisible(true);
    yazdir->setText(QStringLiteral("Liste"));
    Button(QStringLiteral("btnItsOnay"))->setText(QStringLiteral("Kontrol"));
    for (const char *gizle : {"btnSave", "btnDelete", "btnCancel"})
        if (QAction *a = Button(QString::fromLatin1(gizle)))
            a->setVisible(false);
    QAction *sahis = Eylem("btnSahisFat", "Şahıs Faturası", [this] { btnSahisFatClick(); }, nullptr);
    sahis->setShortcut(Qt::Key_F9);
    TWindowRegistry::Instance().BindAction(sahis, QStringLiteral("TFResmiFatura"));
    QAction *aileBakiye = Eylem("btnAileFertleriBakiye", "Aile Fertleri Bakiyesi", [this] { btnAileFertleriBakiyeClick(); },
                                nullptr);
    TWindowRegistry::Instance().BindAction(aileBakiye, QStringLiteral("TFHastaAileFertleri"));
    QAction *aileBorc = Eylem("btnAileFertleriBorcIlac", "Aile Fertleri Borç İlaç",
                              [this] { btnAileFertleriBorcIlacClick(); }, nullptr);
    TWindowRegistry::Instance().BindAction(aileBorc, QStringLiteral("TFSGKBorcIlac"));
    // FHastaEylemleri gathers the actions that need a patient. They are switched off at the end of
    // the constructor and switched by HastaSec; an action left out of the list stays enabled with
    // no patient chosen.
    FHastaEylemleri << sahis << aileBakiye << aileBorc;
    // Offered only where WhatsApp sharing is set up (checked on showing).
    QAction *whatsapp = Eylem("btnWhatsappPaylas", "Whatsapp ile Paylaş", [this] { btnWhatsappPaylasClick(); }, nullptr);
    whatsapp->setVisible(false);

    // The menu of the owed lines, in its order.
    QMenu *menu = popOzel();
    // Taken before anything is added. Each new entry is inserted in front of this same action, so
    // the entries keep the order of the calls below and the separator lands between them and the
    // older ones. With an empty menu it is null, and Qt then appends.
    QAction *ilk = menu->actions().value(0);
    const auto menuEylemi = [this, menu, ilk](const char *aAd, const char *aBaslik, std::function<void()> aIs) {
        QAction *a = Eylem(aAd, aBaslik, std::move(aIs), nullptr);
        // Eylem also puts the action on the tool bar; it is taken off there so that it stands in
        // the menu alone. Its handler and name stay, and HastaSec later looks some of these
        // actions up by that name.
        BarManager()->removeAction(a);
        menu->insertAction(ilk, a);
        FHastaEylemleri << a;
        return a;
    };
    menuEylemi("btnBorcluUrunler", "Borçlu Ürünler Durumu", [this] { btnBorcluUrunlerClick(); });
    menuEylemi("btnBorcluHastalar", "Borçlu Hastalar Durumu", [this] { btnBorcluHastalarClick(); });
    menuEylemi("btnUrunFiyatGuncelle", "Ürün Fiyatlarını Güncelle", [this] { btnUrunFiyatGuncelleClick(); });
    menuEylemi("btnReceteOlustur", "Seçili İlaçlarla Yeni Reçete Oluştur", [this] { btnReceteOlusturClick(); });
    menuEylemi("btnPerakendeOlustur", "Seçili İlaçları Perakendeye Aktar", [this] { btnPerakendeOlusturClick(); });
    menuEylemi("btnSeriBilgileri", "Seçili İlaçların Seri Bilgileri", [this] { btnSeriBilgileriClick(); });
    menuEylemi("btnSeriKaydet", "Seçili İlaçların Seri Bilgilerini Dosyaya Kaydet", [this] { btnSeriKaydetClick(); });
    menuEylemi("btnSeriDosyadanAl", "Seri Bilgilerini Dosyadan Al", [this] { btnSeriDosyadanAlClick(); });
    TWindowRegistry::Instance().BindAction(menu->findChild<QAction *>(QStringLiteral("btnBorcluUrunler")),
                                           QStringLiteral("TFBorcluUrunler"));
    TWindowRegistry::Instance().BindAction(menu->findChild<QAction *>(QStringLiteral("btnBorcluHastalar")),
                                           QStringLiteral("TFBorcluHastalar"));
    menu->insertSeparator(ilk);
    const QList<QAction *> hastaEylemleri =
        RecordActionLinks::Link(menu, {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"),
                                       QStringLiteral("actHastaDoktor"), QStringLiteral("actHastaIlac"),
                                       QStringLiteral("actHastaIlacBitim")});
    // The context is published each time the menu opens, so the linked patient actions work on the
    // patient chosen now and not on the one of an earlier opening. Without a patient they are
    // disabled.
    connect(menu, &QMenu::aboutToShow, this, [this, hastaEylemleri] {
        const bool hasta = PublishContext();
        for (QAction *a : hastaEylemleri)
            a->setEnabled(hasta);
    });
    for (QAction *a : FHastaEylemleri)
        a->setEnabled(false);
    resize(1000, 680);
}

TFBorcIlac::~TFBorcIlac()
{
    // The order matters because members are destroyed after this body. The search box can no
    // longer call into a half-destroyed form, the grid lets go of its model, and the base form
    // drops its service pointer before FService itself is freed.
    disconnect(sbeHastaID, nullptr, this, nullptr);
    MasterGrid()->SetDataSource(nullptr);
    SetStokFisService(nullptr);
}

// Adds a named tool bar action whose work runs inside RunUserAction, like the other user steps of
// this form. The callable is moved into the connection and lives as long as that does. A menu is
// optional; null leaves the action on the tool bar only.
QAction *TFBorcIlac::Eylem(const char *aAd, const char *aBaslik, std::function<void()> aIs, QMenu *aMenu)
{
    QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik));
    connect(a, &QAction::triggered, this, [this, is = std::move(aIs)] { RunUserAction(is, this); });
    if (aMenu)
        aMenu->addAction(a);
    return a;
}

void TFBorcIlac::showEvent(QShowEvent *aEvent)
{
    // Qt sends a show event each time the window is shown again. The mark is a dynamic property on
    // the search box; while unset it reads as false, so the first showing alone goes past the
    // return below.
    const bool ilk = !sbeHastaID->property("acildi").toBool();
    TFGunlukStokBelgesi::showEvent(aEvent);
    if (!ilk)
        return;
    sbeHastaID->setProperty("acildi", true);
    {
        // The check uses a manager of its own, which the block frees before a patient is loaded.
        // It runs once, so the button keeps this state for as long as the window lives.
        const auto manager = CreateServiceObjectManager(true);
        TSharingAppsService apps(*manager);
        Button(QStringLiteral("btnWhatsappPaylas"))->setVisible(apps.isWhatsappSharingUsable());
    }
    // Loads the patient the window was opened for, unless that one is already in place: with
    // FHastaId and FHastaIdAcilis both 42 there is no second load.
    if (FHastaIdAcilis > 0 && FHastaId != FHastaIdAcilis)
        RunUserAction([this] { HastaSec(FHastaIdAcilis); }, this);
    sbeHastaID->setFocus();
}

// Null when no patient is chosen or the service does not find the id, so callers must test it. The
// patient is looked up on each call and not kept in a member, which leaves no old pointer behind
// after a reload.
THasta *TFBorcIlac::SeciliHasta() const
{
    return FHastaId > 0 ? FService->FindHastaByID(FHastaId) : nullptr;
}

QString TFBorcIlac::HastaAdiSoyadi() const
{
    const THasta *h = SeciliHasta();
    return h ? h->Adi() + QLatin1Char(' ') + h->Soyadi() : QString();
}

// Makes the given patient the current one and rebuilds the form around him. Calling it with the
// current id is a plain reload, as btnItsOnayClick does. An id below 1 leaves the form without a
// patient and with the patient actions disabled.
void TFBorcIlac::HastaSec(int aHastaId)
{
    // The open row belongs to the previous patient. It is given up before FHastaId changes, so it
    // cannot be saved under the new one.
    if (Satirlar()->IsEditing())
        Satirlar()->Cancel();
    FHastaId = aHastaId > 0 ? aHastaId : -1;
    reNotlar->hide();
    {
        // The progress window of a long load goes with the load.
        const auto bitir = qScopeGuard([this] { FYukleniyor.reset(); });
        // Must come after FHastaId is set, since GunuAc takes the patient from there. The guard
        // above removes the progress window also when the load throws.
        Yukle();
    }
    THasta *h = SeciliHasta();
    FHastaSeciliyor = true;
    // When the user picked the patient in the box it already shows this id and is left alone. It
    // is written only when the choice came from elsewhere, such as the opening patient, and the
    // flag keeps that write from starting another load.
    if (h && sbeHastaID->CurrentItemId() != h->Id())
        sbeHastaID->ShowItemId(h->Id());
    FHastaSeciliyor = false;
    if (h) {
        FFormResult->SetValue(QStringLiteral("HastaID"), h->Id());
        const QString notlar = QString::fromUtf8(h->Notlar());
        // The notes are stored as UTF-8 bytes and shown as HTML. Blank notes leave the box hidden,
        // as it was set before the load.
        if (!notlar.trimmed().isEmpty()) {
            reNotlar->setHtml(notlar);
            reNotlar->show();
        }
        MasterGrid()->setFocus();
    }
    // This pass enables the whole list by patient alone; the next steps then narrow single
    // actions. Turned round, this loop would switch on actions whose window or transfer is not
    // there.
    for (QAction *a : FHastaEylemleri)
        a->setEnabled(h != nullptr);
    // Actions bound to the registry stay disabled while their window is missing.
    for (const auto &[ad, sinif] : QList<QPair<QString, QString>>{{QStringLiteral("btnSahisFat"), QStringLiteral("TFResmiFatura")},
                                                               {QStringLiteral("btnAileFertleriBakiye"), QStringLiteral("TFHastaAileFertleri")},
                                                               {QStringLiteral("btnAileFertleriBorcIlac"), QStringLiteral("TFSGKBorcIlac")},
                                                               {QStringLiteral("btnBorcluUrunler"), QStringLiteral("TFBorcluUrunler")}})
        if (QAction *a = findChild<QAction *>(ad))
            a->setEnabled(h && TWindowRegistry::Instance().IsRegistered(sinif));
    // The retail transfer comes with the retail library.
    if (QAction *a = findChild<QAction *>(QStringLiteral("btnPerakendeOlustur")))
        a->setEnabled(h && *TBorcIlacService::PerakendeAktarici);
    AltBilgileriYenile();
}

TStokFisServiceCore &TFBorcIlac::Servis()
{
    return *FService;
}

// The order here is a contract with Satir, which returns its values by position: sixteen columns,
// sixteen values. A column added or moved here has to be added or moved there too. Other code
// finds columns by name through Alan and does not depend on the position.
QList<TGridColumn> TFBorcIlac::Sutunlar() const
{
    TGridColumn tarih = TGridColumn::Of(QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi"));
    tarih.DisplayFormat = QStringLiteral("dd.MM.yyyy");
    tarih.ReadOnly = true;
    // Date, product name and amount are shown but cannot be focused, so the cursor passes between
    // barcode, quantity, price and note.
    tarih.Focusable = false;
    TGridColumn barkod = TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    TGridColumn urun = TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"));
    urun.ReadOnly = true;
    urun.Focusable = false;
    TGridColumn miktar = TGridColumn::Of(QStringLiteral("Miktar"), QStringLiteral("Miktar"));
    miktar.DisplayFormat = QStringLiteral(",0");
    TGridColumn fiyat = TGridColumn::Of(QStringLiteral("BrutFiyat"), QStringLiteral("Fiyat"));
    fiyat.DisplayFormat = QStringLiteral(",0.00");
    // This local column hides the formatting function of the same name for the rest of the method.
    TGridColumn tutar = TGridColumn::Of(QStringLiteral("Tutar"), QStringLiteral("Tutar"));
    tutar.DisplayFormat = QStringLiteral(",0.00");
    tutar.ReadOnly = true;
    tutar.Focusable = false;
    TGridColumn aciklama = TGridColumn::Of(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"));
    return {gizli("TransientId"), gizli("Id"),        gizli("StokId"),     tarih,           barkod,
            urun,                 miktar,             fiyat,               tutar,           aciklama,
            gizli("MalFazlasi"),  gizli("EczaciKari"), gizli("SeriBarkod"), gizli("SeriNo"), gizli("PartiNo"),
            gizli("MiadTarihi")};
}

// Gives the values in the order of Sutunlar. The four pack fields at the end are left empty: they
// are filled by UrunGir for a newly scanned pack, so saving an edited stored line hands no pack
// data to the service.
QVariantList TFBorcIlac::Satir(const TStokHareketiDto &d) const
{
    return {d.TransientId, d.Id,       d.StokId,   d.IslemTarihi, d.Barkod,    d.UrunAdi,  d.Miktar,    d.BrutFiyat,
            d.Tutar,       d.Aciklama, d.MalFazlasi, d.EczaciKari, QString(), QString(), QString(), QVariant()};
}

// The date is ignored: the document is found by the patient in FHastaId, which the caller has to
// set first.
void TFBorcIlac::GunuAc(const QDateTime &)
{
    FService->LoadByHasta(FHastaId);
}

// Opens by document id instead of by patient and takes the patient from the document, the reverse
// of HastaSec. An id that leads to no document throws before FHastaId is touched.
QDateTime TFBorcIlac::BelgeyiAc(int aStokFisId)
{
    FService->Load(aStokFisId);
    TBorcIlac *fis = FService->Entity();
    if (!fis)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    // A document without a Cari leaves the form with no patient; the search box and the actions
    // are then not changed.
    FHastaId = fis->Cari() ? fis->Cari()->Id() : -1;
    if (FHastaId > 0) {
        // The document is loaded already, so showing its patient must not trigger HastaSec through
        // the box's Changed signal.
        FHastaSeciliyor = true;
        sbeHastaID->ShowItemId(FHastaId);
        FHastaSeciliyor = false;
        for (QAction *a : FHastaEylemleri)
            a->setEnabled(true);
    }
    Sonra([this] { AltBilgileriYenile(); });
    return fis->Tarih();
}

// Turns an edited row into the service's line and returns what the service gives back. Barcode,
// name and amount are not passed on: StokId identifies the product, and quantity and price are
// sent on their own.
QString TFBorcIlac::SatirKaydet(const QVariantList &v)
{
    TBorcIlacSatiri s;
    s.TransientId = v.value(Alan(QStringLiteral("TransientId"))).toString();
    s.Id = v.value(Alan(QStringLiteral("Id"))).toInt();
    s.StokId = v.value(Alan(QStringLiteral("StokId"))).toInt();
    s.Miktar = v.value(Alan(QStringLiteral("Miktar"))).toDouble();
    s.MalFazlasi = v.value(Alan(QStringLiteral("MalFazlasi"))).toDouble();
    s.BrutFiyat = v.value(Alan(QStringLiteral("BrutFiyat"))).toDouble();
    s.EczaciKari = v.value(Alan(QStringLiteral("EczaciKari"))).toDouble();
    s.IslemTarihi = v.value(Alan(QStringLiteral("IslemTarihi"))).toDateTime();
    s.Aciklama = v.value(Alan(QStringLiteral("Aciklama"))).toString();
    s.SeriBarkod = v.value(Alan(QStringLiteral("SeriBarkod"))).toString();
    s.SeriNo = v.value(Alan(QStringLiteral("SeriNo"))).toString();
    s.PartiNo = v.value(Alan(QStringLiteral("PartiNo"))).toString();
    s.MiadTarihi = v.value(Alan(QStringLiteral("MiadTarihi"))).toDateTime();
    // The footer is refreshed on both ways out. The exception is rethrown as it came, so the
    // caller sees its real type.
    try {
        const QString t = FService->SatirKaydet(s);
        Sonra([this] { AltBilgileriYenile(); });
        return t;
    } catch (...) {
        // The refused row stays in edit; what was stored is shown afterwards.
        Sonra([this] { AltBilgileriYenile(); });
        throw;
    }
}

// Deletes the line through the service, then has the footer refreshed. A refusal always leaves by
// an exception, so a normal return means the service accepted the deletion.
void TFBorcIlac::SatirSil(const QString &aTransientId)
{
    try {
        FService->SatirSil(aTransientId);
    } catch (const ESeriAlreadyOutOfStock &e) {
        // This refusal has its own course: the rows are filled again, the movement that stands in
        // the way is shown from the exception's data, and EAbort goes up in place of the original
        // exception.
        Sonra([this] { Doldur(); });
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    } catch (...) {
        // The refusal is shown by the grid; the lines are the stored ones again.
        Sonra([this] {
            Doldur();
            AltBilgileriYenile();
        });
        throw;
    }
    Sonra([this] { AltBilgileriYenile(); });
}

// Throws to stop an edit from starting: first without a patient, then through the permission
// check. A new line is checked as yatYeni, an existing one as yatDuzelt.
void TFBorcIlac::DuzenlemeKontrol(bool aYeni)
{
    if (FHastaId < 1)
        throw Exception(QStringLiteral("Hasta Seçiniz!"));
    // Permission is judged by the line's date. A new line counts as of now, while a stored line is
    // judged by its own IslemTarihi, so correcting a line of last month is checked against last
    // month and not today.
    const int row = Satirlar()->EditRow();
    const QDateTime tarih =
        aYeni || row < 0 ? QDateTime::currentDateTime() : Satirlar()->Value(row, Alan(QStringLiteral("IslemTarihi"))).toDateTime();
    TBorcIlacService::YetkiKontrol(aYeni ? yatYeni : yatDuzelt, tarih);
}

// Sets the starting values of a new row. StokId is not among them; UrunGir fills it, and until
// then the row counts as still being typed.
void TFBorcIlac::YeniSatir(int)
{
    kalmora::ui::TGridModel *m = Satirlar();
    m->SetValue(Alan(QStringLiteral("IslemTarihi")), QDateTime::currentDateTime());
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    for (const char *sifir : {"BrutFiyat", "Tutar", "MalFazlasi", "EczaciKari"})
        m->SetValue(Alan(QString::fromLatin1(sifir)), 0.0);
    m->SetValue(Alan(QStringLiteral("Aciklama")), QString());
}

// Puts a product into the document in one of two ways. If KarekodSatiri returns a transient id,
// the service has made the line and the grid is filled again on it; if it returns an empty one,
// the row being edited is completed and waits for the user. An unknown product id changes nothing.
void TFBorcIlac::UrunGir(int aStokId, const TKarekod &aKod)
{
    kalmora::ui::TGridModel *m = Satirlar();
    // The qualified name calls the base service's lookup directly, passing by anything of that
    // name in the derived service.
    TStok *stok = FService->TStokFisServiceCore::FindStokById(aStokId);
    if (!stok)
        return;
    // The code carries a plain date, the service wants a date and time: 31.03.2027 becomes
    // 31.03.2027 00:00. A missing expiry stays an invalid value.
    const QDateTime miad = aKod.MiadTarihi.isValid() ? QDateTime(aKod.MiadTarihi, QTime(0, 0)) : QDateTime();
    // A priced pack is a line at once; the row typed into is given up.
    const QString transientId = FService->KarekodSatiri(stok, aKod.Barkod, aKod.SeriNo, aKod.PartiNo, miad);
    // The half-typed row has to be closed and cancelled before Doldur fills the grid; the
    // transient id passed to it names the new line. The id is captured by value because the lambda
    // outlives this call.
    if (!transientId.isEmpty()) {
        Sonra([this, transientId] {
            MasterGrid()->PostEditor();
            if (Satirlar()->IsEditing())
                Satirlar()->Cancel();
            Doldur(transientId);
            AltBilgileriYenile();
        });
        return;
    }
    // Without a row in edit there is nowhere to write the product, so the choice has no effect.
    if (m->EditRow() < 0)
        return;
    // The sale price valid now, not at the row's date. With the quantity set to 1 the amount
    // equals the price: 45.90 gives 1, 45.90 and 45.90.
    const double fiyat = FService->GetFiyat(stok, sfytSatis, QDateTime::currentDateTime());
    m->SetValue(Alan(QStringLiteral("StokId")), stok->Id());
    m->SetValue(Alan(QStringLiteral("Barkod")), stok->Barkod1());
    m->SetValue(Alan(QStringLiteral("UrunAdi")), stok->UrunAdi());
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    m->SetValue(Alan(QStringLiteral("BrutFiyat")), fiyat);
    m->SetValue(Alan(QStringLiteral("Tutar")), fiyat);
    m->SetValue(Alan(QStringLiteral("SeriBarkod")), aKod.Barkod);
    m->SetValue(Alan(QStringLiteral("SeriNo")), aKod.SeriNo);
    m->SetValue(Alan(QStringLiteral("PartiNo")), aKod.PartiNo);
    // An absent expiry is stored as an empty value, the same as Satir gives, and not as an invalid
    // date inside a QVariant.
    m->SetValue(Alan(QStringLiteral("MiadTarihi")), miad.isValid() ? QVariant(miad) : QVariant());
    SutunaGit(QStringLiteral("Miktar"));
}

// A known barcode goes straight to UrunGir with its serial, batch and expiry. For an unknown one
// the barcode is left in the cell and the user is asked to define the product; the column number
// is not used.
void TFBorcIlac::KodOkundu(int, const TKarekod &aKod)
{
    if (TStok *stok = aKod.Barkod.isEmpty() ? nullptr : FService->FindStokByBarkod(aKod.Barkod)) {
        UrunGir(stok->Id(), aKod);
        return;
    }
    Satirlar()->SetValue(Alan(QStringLiteral("Barkod")), aKod.Barkod);
    // The code is captured by value since the reference may be gone by the time this runs.
    Sonra([this, aKod] {
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod.Barkod}, yeni);
        // The row may have been closed during the definition dialog, so it is tested again. Pack
        // data goes along only when the product was newly created for this barcode; if an existing
        // product was picked, its own barcode differs from the scanned one and the serial must not
        // be attached to it.
        if (id > 0 && Satirlar()->EditRow() >= 0)
            UrunGir(id, yeni ? aKod : TKarekod{});
        else
            SutunaGit(QStringLiteral("Barkod"));
    });
}

// A product picked by hand names no particular pack, so an empty code is passed and the line gets
// no serial.
void TFBorcIlac::UrunSecildi(int aStokId)
{
    UrunGir(aStokId, TKarekod{});
}

void TFBorcIlac::SatirOdaklandi(int)
{
    AltBilgileriYenile();
}

// The transient ids of the marked lines, which the transfers and serial functions work on. The ids
// are plain strings and stay usable after the grid is filled again, unlike row numbers. Empty when
// the model is not active or nothing is marked.
QStringList TFBorcIlac::SeciliSatirlar() const
{
    QStringList r;
    if (!Satirlar()->Active())
        return r;
    QList<int> satirlar = Satirlar()->MarkedRows();
    // Puts the lines in the order seen on screen, whatever order the marks come in: marks on rows
    // 5, 2 and 9 give rows 2, 5 and 9.
    std::sort(satirlar.begin(), satirlar.end());
    for (int row : satirlar) {
        const QString t = Satirlar()->Value(row, Alan(QStringLiteral("TransientId"))).toString();
        // A row without a transient id has not been stored yet, so the service could not find it.
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// Adds up the amounts as the grid holds them, not as stored: marked rows of 12.50 and 30.00 give
// 42.50, and an empty amount counts as 0.
double TFBorcIlac::IsaretliToplam() const
{
    double toplam = 0;
    if (!Satirlar()->Active())
        return 0;
    for (int row : Satirlar()->MarkedRows())
        toplam += Satirlar()->Value(row, Alan(QStringLiteral("Tutar"))).toDouble();
    return toplam;
}

// Refreshes the footer from three independent sources: the document's total, the patient's balance
// and the focused row's product. Each may be missing and then shows zero or nothing, so this can
// be called at any stage, also with no patient or an empty grid.
void TFBorcIlac::AltBilgileriYenile()
{
    const TBorcIlac *fis = FService->Entity();
    lblToplamBorcIlac->setText(tutar(fis ? fis->Toplam() : 0));
    if (THasta *h = SeciliHasta()) {
        double bakiye = 0;
        QString tip;
        // Splits the balance into an amount and a type text, both returned through the last two
        // arguments and shown side by side.
        Tools::SetBalanceAndBalanceType(FService->HastaService().GetBakiye(h), bakiye, tip);
        lblHastaBakiyesi->setText(tutar(bakiye) + QLatin1Char(' ') + tip);
    } else {
        lblHastaBakiyesi->setText(tutar(0));
    }
    const int row = MasterGrid()->currentIndex().row();
    // The current index has row -1 when nothing is focused, and may point past the end after the
    // rows were filled again. Either case, or a row with no product yet, gives 0 and clears the
    // product part of the footer.
    const int stokId = row >= 0 && Satirlar()->Active() && row < Satirlar()->rowCount()
        ? Satirlar()->Value(row, Alan(QStringLiteral("StokId"))).toInt()
        : 0;
    TStok *stok = stokId > 0 ? FService->TStokFisServiceCore::FindStokById(stokId) : nullptr;
    // Null when the product has no sale price for now; the price then reads 0,00 and its date
    // stays empty.
    const TStokFiyat *fiyat = stok ? FStokService->FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime()) : nullptr;
    lblMevcut->setText(QString::number(stok ? FStokService->GetBakiye(stok) : 0, 'f', 0));
    lblFiyat->setText(tutar(fiyat ? fiyat->Fiyat() : 0));
    lblFiyatTarihi->setText(fiyat ? fiyat->IslemTarihi().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    lblIsaretliToplam->setText(tutar(IsaretliToplam()));
}

// Writes the current patient to the global list that windows opened from here can read, and
// returns whether there is a patient, which the menu uses to enable its entries. The keys are
// shared names, so renaming one here cuts off its readers.
bool TFBorcIlac::PublishContext()
{
    TBStringList &context = GlobalContextList();
    const THasta *h = SeciliHasta();
    if (h) {
        context.SetValue(QStringLiteral("HastaTCNo"), h->TcKimlikNo());
        context.SetValue(QStringLiteral("HastaIsmi"), HastaAdiSoyadi());
    }
    // The patient serves as the Cari too, so both ids are the same. Without a patient they are
    // written as -1 instead of being left at the previous one.
    context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(h ? h->Id() : -1));
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(h ? h->Id() : -1));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QStringLiteral("1"));
    // The base form adds its own part; this override would otherwise replace it.
    TFRepoStokHareket::PublishContext();
    return h != nullptr;
}

// --- print-out and tracking --------------------------------------------------------------

void TFBorcIlac::btnPrintClick()
{
    // Builds two data sets for the report, the lines and their packs, joined by TransientId. A
    // line with two serials gives one row in the first set and two in the second. Without a
    // patient the user is told; an empty list or a missing preview ends quietly.
    THasta *h = SeciliHasta();
    if (!h) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hasta Seçiniz!"));
        return;
    }
    kalmora::ui::TGridModel *m = Satirlar();
    if (m->rowCount() == 0 || !PencereAraclari::RaporOnizlemeVar())
        return;
    // The names are used twice: as the report's field names and to look the values up in the grid.
    // A field added here therefore needs a column of the same name in Sutunlar.
    const QList<TRaporVeriAlani> alanlar{{QStringLiteral("StokId"), QMetaType::Int, 0},
                                         {QStringLiteral("IslemTarihi"), QMetaType::QDateTime, 0},
                                         {QStringLiteral("Barkod"), QMetaType::QString, 0},
                                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                                         {QStringLiteral("Miktar"), QMetaType::Double, 0},
                                         {QStringLiteral("BrutFiyat"), QMetaType::Double, 0},
                                         {QStringLiteral("Tutar"), QMetaType::Double, 0},
                                         {QStringLiteral("Aciklama"), QMetaType::QString, 0},
                                         {QStringLiteral("TransientId"), QMetaType::QString, 0}};
    TRaporVeriSeti hareketler{QStringLiteral("Rapor Hareketleri"), alanlar, {}};
    // The pack rows below are written by position, so their values must keep this order, in the
    // placeholder as well as in the loop.
    const QList<TRaporVeriAlani> seriAlanlari{{QStringLiteral("Id"), QMetaType::Int, 0},
                                              {QStringLiteral("TransientId"), QMetaType::QString, 0},
                                              {QStringLiteral("Barkod"), QMetaType::QString, 0},
                                              {QStringLiteral("SeriNo"), QMetaType::QString, 0},
                                              {QStringLiteral("PartiNo"), QMetaType::QString, 0},
                                              {QStringLiteral("MiadTarihi"), QMetaType::QDateTime, 0},
                                              {QStringLiteral("ITSBildirim"), QMetaType::Bool, 0},
                                              {QStringLiteral("UrunAdi"), QMetaType::QString, 0}};
    // The first serial row belongs to no line: the design's placeholder.
    const QString yer = QStringLiteral("11");
    TRaporVeriSeti seriler{QStringLiteral("Seri Hareketleri"), seriAlanlari,
                           {{-1, yer, yer, yer, yer, QDateTime::currentDateTime(), false, yer}}};
    for (int r = 0; r < m->rowCount(); ++r) {
        QVariantList satir;
        for (const TRaporVeriAlani &a : alanlar)
            satir << m->Value(r, Alan(a.Adi));
        hareketler.Satirlar << satir;
        const QString t = m->Value(r, Alan(QStringLiteral("TransientId"))).toString();
        // The line's transient id and product name are repeated on each pack, which lets the
        // report match packs to lines. A line without packs adds nothing here.
        for (const auto &s : FService->GetSeriMiadHareketleri(t))
            seriler.Satirlar << QVariantList{s->Id, t, s->Barkod, s->SeriNo, s->PartiNo, s->MiadTarihi, s->ITSBildirim,
                                             m->Value(r, Alan(QStringLiteral("UrunAdi")))};
    }
    PencereAraclari::RaporOnizle(
        this, {hareketler, seriler},
        {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFBorcIlac")},
         {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
         {QStringLiteral("RaporBaslik"), sbeHastaID->CurrentItemText() + QStringLiteral(" Hastasına Ait Borç İlaç Listesi ")},
         {QStringLiteral("AskForTasarimAdi"), true},
         {QStringLiteral("PhoneNumber"), Tools::GetValidatedPhoneNumber(h->Gsm(), h->Gsm2())},
         {QStringLiteral("WhatsappFileName"), QStringLiteral("borc_ilac.pdf")}});
}

// Sends the patient's lines as a text message. It stops with a message at the first thing missing:
// the sharing program, then the patient, then a usable phone number. Marks play no part; the whole
// list is sent.
void TFBorcIlac::btnWhatsappPaylasClick()
{
    const auto manager = CreateServiceObjectManager(true);
    TSharingItemsService paylasim(*manager);
    if (!paylasim.SharingAppsService().isSharingProgramRunning()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), PaylasimTools::NotRunningMessage);
        return;
    }
    const THasta *h = SeciliHasta();
    if (!h) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hasta Seçmediniz."));
        return;
    }
    const QString telefon = Tools::GetValidatedPhoneNumber(h->Gsm(), h->Gsm2());
    if (telefon.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Telefon numarası uyumsuz. Kontrol edip yeniden deneyin"));
        return;
    }
    TPaylasimMessageDto mesaj;
    mesaj.SetHeader(QStringLiteral("BORÇ İLAÇ LİSTESİ"));
    // Two columns are declared here, and the rows below are one flat run of cells without row
    // breaks. Each line must therefore add exactly two cells, in the same order and with the same
    // widths, or the later lines shift.
    mesaj.Columns() << TPaylasimMessageItemDto(QStringLiteral("İşlem Tarih"), 15, false)
                    << TPaylasimMessageItemDto(QStringLiteral("Ürün Adı"), 25, true);
    const kalmora::ui::TGridModel *m = Satirlar();
    for (int r = 0; m->Active() && r < m->rowCount(); ++r) {
        if (m->Value(r, Alan(QStringLiteral("StokId"))).toInt() < 1)
            continue; // a row still being typed
        mesaj.Rows() << TPaylasimMessageItemDto(
                            m->Value(r, Alan(QStringLiteral("IslemTarihi"))).toDateTime().toString(QStringLiteral("dd.MM.yyyy")),
                            15, false)
                     << TPaylasimMessageItemDto(m->Value(r, Alan(QStringLiteral("UrunAdi"))).toString(), 25, true);
    }
    paylasim.AddSharingItem(psaWhatsapp, pmtText, telefon, QString(), Tools::ConvertPaylasimMessage(mesaj), QString());
}

void TFBorcIlac::btnItsOnayClick()
{
    // Has to come first: the check ends by reloading the patient, and that cancels an open row.
    TFRepoStokHareket::btnItsOnayClick(); // refuses while a line is being edited
    kalmora::ui::TGridModel *m = Satirlar();
    // The tracking service may be absent. In that case, as with an empty grid or a failed
    // ITSKontrol, nothing is verified.
    IItsIslemleriService *its = FService->TakipKoprusu().ItsIslemleriService();
    if (m->rowCount() == 0 || !its || !its->ITSKontrol())
        return;
    QStringList satirlar = SeciliSatirlar();
    // With nothing marked the focused line is taken alone, so one product can be checked without
    // marking it.
    if (satirlar.isEmpty() && !FocusedLineTransientId().isEmpty())
        satirlar << FocusedLineTransientId();
    auto dto = std::make_unique<TITSIslemleriDto>(sftBorcIlac, QString(), QString(), true);
    for (const QString &t : satirlar) {
        TStokHareket *h = FService->FindStokHareketByTransientId(t);
        // A line the service does not find, or one without a product, still goes on with an empty
        // name.
        const QString urunAdi = h && h->Stok() ? h->Stok()->UrunAdi() : QString();
        for (const auto &s : FService->GetSeriMiadHareketleri(t))
            dto->Add(std::make_unique<TSeriNoItemDto>(s->Id, s->TransientId, s->Barkod, s->SeriNo, s->PartiNo,
                                                      s->MiadTarihi, false, urunAdi, shrtHepsi));
    }
    // The same object carries the question and the answer: its items are built above from the
    // packs of the chosen lines, and it is then passed on to show the result.
    FService->TakipKoprusu().UrunDogrulama(*dto);
    ItsSonucunuGoster(*dto);
    // Loads the same patient again, so the grid and footer show what is stored after the check.
    HastaSec(FHastaId);
}

// --- family windows and the person invoice --------------------------------------------------

void TFBorcIlac::btnAileFertleriBakiyeClick()
{
    const THasta *h = SeciliHasta();
    if (!h)
        return;
    // Windows are opened by registered name with named parameters, so this code needs no header of
    // theirs. The parameter keys are the whole contract between the two and must match on both
    // sides.
    KartSayfasi::PencereAc(QStringLiteral("TFHastaAileFertleri"), this,
                           {{QStringLiteral("InitialHastaID"), h->Id()},
                            {QStringLiteral("InitialHastaIsmi"), h->Adi() + h->Soyadi()}},
                           fskModal);
}

void TFBorcIlac::btnAileFertleriBorcIlacClick()
{
    const THasta *h = SeciliHasta();
    if (!h)
        return;
    TFRepoHareket::Execute(QStringLiteral("TFSGKBorcIlac"), this, 0, false, false,
                           {{QStringLiteral("HastaID"), h->Id()}, {QStringLiteral("HastaAdiSAdi"), HastaAdiSoyadi()}},
                           fskModal);
}

// The invoice receives the lines of the whole document from the service. Marks in the grid do not
// narrow them, unlike the transfers to a prescription or a sale.
void TFBorcIlac::btnSahisFatClick()
{
    KartSayfasi::PencereAc(QStringLiteral("TFResmiFatura"), this,
                           {{QStringLiteral("OwnerStokFisTipi"), int(sftBorcIlac)},
                            {QStringLiteral("SelectedCariID"), FHastaId > 0 ? FHastaId : -1},
                            PencereAraclari::ResmiFaturaSatirParametresi(
                                PencereAraclari::ResmiFaturaSatirlari(FService->GetStokHareketleri()))},
                           fskModal);
}

// --- the menu of the owed lines --------------------------------------------------------------

void TFBorcIlac::btnBorcluUrunlerClick()
{
    if (FHastaId < 1) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Hasta seçmelisiniz!"));
        return;
    }
    TFRepoHareket::Execute(QStringLiteral("TFBorcluUrunler"), this, 0, false, false,
                           {{QStringLiteral("InitialHastaID"), FHastaId},
                            {QStringLiteral("InitialHastaAdi"), HastaAdiSoyadi()}},
                           fskModal);
}

void TFBorcIlac::btnBorcluHastalarClick()
{
    TFRepoHareket::Execute(QStringLiteral("TFBorcluHastalar"), this, 0, false, false, {}, fskModal);
}

void TFBorcIlac::btnUrunFiyatGuncelleClick()
{
    if (FHastaId < 1)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + sbeHastaID->CurrentItemText()
                                       + QStringLiteral("] kartına ait,") + QStringLiteral("\r\n")
                                       + QStringLiteral("Borç İlaç hareketlerindeki ürünlerin fiyatlarını")
                                       + QStringLiteral("\r\n") + QStringLiteral("güncelleştirmek istiyor musunuz?"),
                                   mbNo))
        return;
    // An open row still holds the old price. It is given up before the update so that saving it
    // later cannot put that price back.
    if (Satirlar()->IsEditing())
        Satirlar()->Cancel();
    FService->FiyatlariGuncelle();
    // The service changed the stored lines, not the grid, so the rows are filled again and the
    // totals follow.
    Doldur();
    AltBilgileriYenile();
}

// Writes the codes of the marked lines' packs to the file named by KareBarkodDosyasi. The success
// message comes after the write, so an exception while writing skips it.
void TFBorcIlac::btnSeriKaydetClick()
{
    const QStringList satirlar = SeciliSatirlar();
    if (satirlar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    const QString dosya = KareBarkodDosyasi();
    KareBarkodDosyasiYaz(dosya, FService->SeriKarekodlari(satirlar));
    Tools::MessageDialog(QStringLiteral("Bilgi"),
                         QStringLiteral("Serileriniz başarıyla ") + dosya + QStringLiteral(" dosyaya kaydedildi!"));
    // The file is opened in the desktop's own program only when a user is present and Qt draws to
    // a real screen; unattended runs stop at the message.
    if (Tools::Interaction().IsAttended() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(dosya));
}

// Reads pack codes from a text file, one to a line, into the patient's document. A path given by
// the caller is used as it is; an empty one asks the user, and cancelling that dialog changes
// nothing.
void TFBorcIlac::btnSeriDosyadanAlClick(const QString &aDosya)
{
    if (FHastaId < 1) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hesap Ünvanı seçmelisiniz!"));
        return;
    }
    // The editor and the row are closed before the file is chosen, because the grid is filled
    // again whether the import succeeds or fails.
    EditoruKapat();
    if (Satirlar()->IsEditing())
        Satirlar()->Cancel();
    QString dosya = aDosya;
    if (dosya.isEmpty())
        dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"),
                                             QFileInfo(KareBarkodDosyasi()).absolutePath(),
                                             QStringLiteral("Text Dosyalar (*.txt)"));
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Dosya okunamadı: ") + dosya);
    // Text mode has already turned Windows line ends into a plain newline. The split keeps empty
    // pieces: "a", newline, "b", newline gives "a", "b" and an empty string, so the service also
    // receives blank lines.
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QList<TAktarilamayanSeri> alinamayan;
    try {
        alinamayan = FService->SerileriAl(satirlar);
    } catch (...) {
        // Some codes may have been stored before the failure, so the grid is brought back to the
        // stored state before the exception goes on.
        Doldur();
        AltBilgileriYenile();
        throw;
    }
    Doldur();
    AltBilgileriYenile();
    // Packs that could not be taken do not stop the others. They are returned and listed one to a
    // line as barcode, dash and serial number.
    if (!alinamayan.isEmpty()) {
        QString metin = QStringLiteral("Aktarılamayan Seriler!\r\n");
        for (const TAktarilamayanSeri &s : alinamayan)
            metin += QStringLiteral("\r\n") + s.Barkod + QLatin1Char('-') + s.SeriNo;
        Tools::MessageDialog(QStringLiteral("Bilgi"), metin);
    }
}

// The common course of both transfers: collect the marked lines, ask, close the open row, run
// aAktar, fill the grid again and open the result. aAktar gets the transient ids and returns the
// new document's id, or 0 when nothing was moved. aHedefAdi is put into the question, so it must
// carry its Turkish case ending, as in "reçeteye".
void TFBorcIlac::SecilenleriAktar(const QString &aHedefAdi, const QString &aPencere,
                                  const std::function<int(const QStringList &)> &aAktar)
{
    // Collected before the editor is closed and the row cancelled, so the list holds what the user
    // had marked when he was asked.
    const QStringList satirlar = SeciliSatirlar();
    if (satirlar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili ürünler ve serileri %1 aktarılacaktır.\r\nDevam etmek "
                                                  "istiyor musunuz?")
                                       .arg(aHedefAdi),
                                   mbNo))
        return;
    EditoruKapat();
    if (Satirlar()->IsEditing())
        Satirlar()->Cancel();
    int id = 0;
    try {
        // On failure the grid still shows the rows from before the attempt. It is filled again
        // first, and then the exception is passed on.
        id = aAktar(satirlar);
    } catch (...) {
        Doldur();
        AltBilgileriYenile();
        throw;
    }
    Doldur();
    AltBilgileriYenile();
    // The target window comes with its own library: opened by name when there.
    if (id > 0 && TWindowRegistry::Instance().IsRegistered(aPencere))
        TFRepoHareket::Execute(aPencere, nullptr, id, false, false, {}, fskNormal);
}

void TFBorcIlac::btnReceteOlusturClick()
{
    SecilenleriAktar(QStringLiteral("reçeteye"), QStringLiteral("TFRecete"),
                     [this](const QStringList &aSatirlar) { return FService->ReceteOlustur(aSatirlar); });
}

void TFBorcIlac::btnPerakendeOlusturClick()
{
    // The transfer function is installed from outside and may be empty, in which case the click
    // does nothing. The lambda below keeps a reference to it, not a copy, which holds because the
    // hook is static and outlives the call.
    const TBorcIlacService::TPerakendeAktarici &aktar = *TBorcIlacService::PerakendeAktarici;
    if (!aktar)
        return;
    SecilenleriAktar(QStringLiteral("perakendeye"), QStringLiteral("TFPerakendeSatis"),
                     [this, &aktar](const QStringList &aSatirlar) { return aktar(*FService, aSatirlar); });
}

// Prints the packs of the marked lines, one entry to a pack: a line with three serials gives three
// entries with the same product name. With nothing marked the report is still called, with an
// empty list.
void TFBorcIlac::btnSeriBilgileriClick()
{
    QList<TRaporSeriMiadDto> seriler;
    for (const QString &t : SeciliSatirlar()) {
        TStokHareket *h = FService->FindStokHareketByTransientId(t);
        const QString urun = h && h->Stok() ? h->Stok()->UrunAdi() : QString();
        for (const auto &s : FService->GetSeriMiadHareketleri(t)) {
            TRaporSeriMiadDto d;
            d.Id = s->Id;
            d.Barkod = s->Barkod;
            d.SeriNo = s->SeriNo;
            d.PartiNo = s->PartiNo;
            d.UrunAdi = urun;
            // The data matrix text is rebuilt from the stored parts. The expiry goes in as yyMMdd,
            // so 31.03.2027 becomes "270331"; a pack without a valid expiry passes an empty
            // string.
            d.KareKod = Tools::KarekodOlustur(s->Barkod, s->SeriNo, s->PartiNo,
                                              s->MiadTarihi.isValid() ? s->MiadTarihi.toString(QStringLiteral("yyMMdd"))
                                                                      : QString(),
                                              QString());
            d.MiadTarihi = s->MiadTarihi;
            d.ITSBildirim = s->ITSBildirim;
            seriler << d;
        }
    }
    // Groups the packs by product name. QString compares by character code and not by Turkish
    // alphabet, so a name beginning with "Ç" comes after one beginning with "Z". Packs with equal
    // names may end up in any order, as std::sort is not stable.
    std::sort(seriler.begin(), seriler.end(),
              [](const TRaporSeriMiadDto &a, const TRaporSeriMiadDto &b) { return a.UrunAdi < b.UrunAdi; });
    // Both stay empty without a patient, and the institution's name stays empty for a patient
    // without one. They are passed by address as locals, so the pointers hold only until the call
    // returns.
    TRaporHastaDto hasta;
    TRaporKurumDto kurum;
    if (const THasta *h = SeciliHasta()) {
        hasta = {h->Adi(), h->Soyadi(), h->TcKimlikNo()};
        kurum.HesapUnvani = h->Kurum() ? h->Kurum()->Adi() : QString();
    }
    TSeriBilgileriRaporu::SeriBilgileriYazdir(seriler, &hasta, &kurum);
}
