/*
 * Drives a tabbed window that reads a file of codes, has it compared with the database into three
 * lists, and reports marked rows to ITS; a fourth list, filled from its own file or one code at a
 * time, serves cancellations. The rows live in FListe, one vector per list, and the grids get
 * copies that carry the index back into it, so a change goes to FListe first and reaches the
 * screen through Goster. File reading, comparison and ITS calls run as jobs that write to locals,
 * and the lists are updated after the job call returns. FFiltre decides per list whether handled
 * rows are still shown.
 */
#include "tracking/forms/FStokAffiIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ServiceBase.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/StokAffiEldekiKarekod.h"
#include "tracking/forms/TakipPencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using StokAffi::TEylem;
using StokAffi::TSatir;

namespace {

const QString Baslik = QStringLiteral("Stok Affı İşlemleri");
const QString SecimYok = QStringLiteral("ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!");
const QString StokSayiMetni = QStringLiteral("Stoklarınızda Olmayıp ITS de Üzerinizde Kayıtlı Gözüken Karekod Sayısı : ");

// Fields of the three lists' grids (the first: the row's place in its list).
const QStringList kListeAlanlari = {QStringLiteral("Sira"),       QStringLiteral("Barkod"),
                                    QStringLiteral("UrunAdi"),    QStringLiteral("MiadTarihi"),
                                    QStringLiteral("Karekod"),    QStringLiteral("NorvikDurumuStr"),
                                    QStringLiteral("NorvikIslemTarihi"), QStringLiteral("SeriNo"),
                                    QStringLiteral("PartiNo"),    QStringLiteral("ITSDurumStr")};
// Captions pair with kListeAlanlari by position, so a field added, removed or moved there needs
// the same change here, in the row that Goster builds, and perhaps in kListeGorunen.
const QStringList kListeBasliklari = {QString(),          QStringLiteral("Barkod"),  QStringLiteral("Ürün Adı"),
                                      QStringLiteral("Miad Tarihi"), QStringLiteral("Karekod"), QStringLiteral("Durum"),
                                      QStringLiteral("Tarih"), QStringLiteral("Seri No"), QStringLiteral("Parti No"),
                                      QStringLiteral("ITS Durumu")};
// An exclusive upper bound on the column index: with Sira hidden at 0, columns 1 to 6 are shown,
// while SeriNo, PartiNo and ITSDurumStr at 7 to 9 stay in the model but out of sight.
constexpr int kListeGorunen = 7; // Barkod … Tarih
// The cancel list has its own field order, with serial and lot right after the barcode, so Goster
// needs a separate branch for it. Sira must stay at 0 and Barkod at 1 in both orders, because
// ListedekiYeri and the count summary address them by number.
const QStringList kIptalAlanlari = {QStringLiteral("Sira"),    QStringLiteral("Barkod"),     QStringLiteral("SeriNo"),
                                    QStringLiteral("PartiNo"), QStringLiteral("UrunAdi"),    QStringLiteral("MiadTarihi"),
                                    QStringLiteral("Karekod")};
const QStringList kIptalBasliklari = {QString(),           QStringLiteral("Barkod"),   QStringLiteral("Seri No"),
                                      QStringLiteral("Parti No"), QStringLiteral("Ürün Adı"), QStringLiteral("Miad Tarihi"),
                                      QStringLiteral("Karekod")};

// An invalid date becomes a null variant, so the cell holds no value at all; a valid one loses its
// time of day.
QVariant tarih(const QDateTime &aTarih)
{
    return aTarih.isValid() ? QVariant(aTarih.date()) : QVariant();
}

using TakipPencereAraclari::KullaniciIslemi;

// A push button on the row; its action runs through KullaniciIslemi.
QPushButton *dugmeEkle(QBoxLayout *aSatir, QWidget *aSahibi, const char *aAd, const QString &aBaslik,
                       std::function<void()> aIs)
{
    auto *b = new QPushButton(aBaslik, aSahibi);
    b->setObjectName(QString::fromLatin1(aAd));
    // The form or page passed as aSahibi is the connection's context, so the connection goes away
    // with it. The action is moved into the lambda and lives as long as the connection.
    QObject::connect(b, &QPushButton::clicked, aSahibi, [aIs = std::move(aIs)] { KullaniciIslemi(aIs); });
    aSatir->addWidget(b);
    return b;
}

// A caption and its field on one row, the field stretched.
QHBoxLayout *etiketli(const QString &aBaslik, QWidget *aAlan, QWidget *aSahibi)
{
    auto *satir = new QHBoxLayout;
    auto *l = new QLabel(aBaslik, aSahibi);
    l->setBuddy(aAlan);
    satir->addWidget(l);
    satir->addWidget(aAlan, 1);
    return satir;
}

// The open dialog for a list file of the given kinds; empty when cancelled.
QString dosyaSec(QWidget *aSahibi, const QStringList &aTurler)
{
    QFileDialog dialog(aSahibi, QStringLiteral("Dosya Seçiniz"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(aTurler);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling and accepting without a file both end in an empty string, which the callers treat
    // as nothing to do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The worker's client factory for a request; empty when the pharmacy's ITS
// user is missing (then nothing is asked and nothing sent).
TakipIstemcileri::TItsFactory itsFabrikasi()
{
    // The two failures differ on purpose for the callers: a missing factory throws, while a failed
    // ITSKontrol gives back an empty factory, on which Bildir and btnItsKontrolClick simply
    // return.
    TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    if (!fabrika)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    const std::unique_ptr<IItsIslemleriService> kontrol = TakipIstemcileri::NewItsIslemleriService();
    if (kontrol && !kontrol->ITSKontrol())
        return {};
    return fabrika;
}

// aIs on a client of the worker's own, behind the progress window.
void itsIle(const TakipIstemcileri::TItsFactory &aFabrika, const QString &aMetin, int aAdet,
            const std::function<void(IItsIslemleriService &, IProgress &)> &aIs)
{
    // The job captures by reference and the callers read their result right after this function,
    // so it depends on RunJob coming back only when the job has ended.
    Tools::Interaction().RunJob(Baslik, aMetin, aAdet, true, [&](IProgress &aIlerleme) {
        // Created inside the job rather than passed in, so the client is made and destroyed where
        // it is used, also when aIs throws.
        const std::unique_ptr<IItsIslemleriService> its = aFabrika();
        if (!its)
            throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
        aIs(*its, aIlerleme);
    });
}

// Busy cursor for the life of the scope.
struct TMesgul {
    // Qt keeps override cursors on a stack, so nested scopes work as long as each set has its one
    // restore. That is why copying is forbidden: a copy would restore a second time.
    TMesgul() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TMesgul() { QApplication::restoreOverrideCursor(); }
    TMesgul(const TMesgul &) = delete;
    TMesgul &operator=(const TMesgul &) = delete;
};

// Text of a cell for the Excel export. Dates are written day first whatever the locale, so 5 March
// 2024 gives 05.03.2024, and a date with a time keeps just its day; other values use their plain
// string form.
QString metin(const QVariant &aDeger)
{
    if (aDeger.metaType().id() == QMetaType::QDate)
        return aDeger.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (aDeger.metaType().id() == QMetaType::QDateTime)
        return aDeger.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return aDeger.toString();
}

} // namespace

// Builds the widgets in an order that matters: the tab widget exists from the initialiser list
// because the pages take it as parent, and the handler for tab changes is connected last. The
// lists themselves stay unopened until the first showEvent.
TFStokAffiIslemleri::TFStokAffiIslemleri(QWidget *aOwner) : TFRepoForm(aOwner), FpgStokKontol(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FStokAffiIslemleri"));
    setWindowTitle(Baslik);
    auto *ana = new QVBoxLayout(this);

    // Tool bar.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("BarManager"));
    // An action of the bar or of the pop-up; it runs through KullaniciIslemi.
    const auto eylem = [this](QWidget *aHedef, const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        // The action becomes a child of the bar or menu it is added to, so Eylem can find it by
        // object name from the form.
        QAction *a = aHedef->addAction(aBaslik);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { KullaniciIslemi(aIs); });
        return a;
    };
    const auto dugme = [bar, eylem](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        return eylem(bar, aAd, aBaslik, std::move(aIs));
    };
    // Kept in a member because SekmeDegisti switches it off on the tab that has no list of this
    // form.
    FactDurum = dugme("btnItsKontrol", QStringLiteral("  Durum Sorgula"), [this] { btnItsKontrolClick(); });
    dugme("btnExcel", QStringLiteral("Excele Kaydet"), [this] { btnExcelClick(); });
    dugme("btnSelectAll", QStringLiteral("Hepsi"), [this] { btnSelectAllClick(); });
    dugme("btnSelectNone", QStringLiteral("Kaldır"), [this] { btnSelectNoneClick(); });
    dugme("btnClose", QStringLiteral("Çık"), [this] { CloseWindow(); });
    ana->addWidget(bar);

    // The list file and the fixed explanations.
    const auto dosyaAlani = [this](QWidget *aSahibi, const char *aAd, void (TFStokAffiIslemleri::*aSecim)()) {
        // The member pointer aSecim lets one builder serve both file fields, each with its own
        // file picker and loader. The button click goes through KullaniciIslemi like the other
        // user actions.
        auto *e = new TNorvik_cxButtonEdit(aSahibi);
        e->setObjectName(QString::fromLatin1(aAd));
        e->SetIgnoreAutoCharCase(true);
        connect(e, &TNorvik_cxButtonEdit::ButtonClick, this, [this, aSecim] { KullaniciIslemi([this, aSecim] { (this->*aSecim)(); }); });
        return e;
    };
    FbedtDosyaSec = dosyaAlani(this, "bedtDosyaSec", &TFStokAffiIslemleri::bedtDosyaSecPropertiesButtonClick);
    ana->addLayout(etiketli(QStringLiteral("Its Karekod Listesi Seçiniz"), FbedtDosyaSec, this));
    auto *aciklama = new QGroupBox(this);
    auto *al = new QVBoxLayout(aciklama);
    for (const QString &s :
         {QStringLiteral("Norvik Durumu Sutunu : ")
              + QStringLiteral("Miadı Dolanlar, Perakende Çıkışı, Hızlı Stok Çıkışı, Reçete Çıkışı ve Boş olanlar")
              + QLatin1Char(' ') + QStringLiteral("OTOMATİK OLARAK") + QLatin1Char(' ')
              + QStringLiteral("Deaktivasyon Bildiriminden its çıkış işlemi yapılacaktır."),
          QStringLiteral("Norvik Durumu Sutunu : ")
              + QStringLiteral("Takas Çıkışı, Alış İade Çıkışı ve Borç İlaç Çıkışı olanlar otomatik bildirim "
                               "yapılmayacaktır. Karekod üzerine sağ tuş ile hareket yerine ulaşarak  manuel düzenleme "
                               "veya bildirim yapabilirsiniz.")}) {
        auto *l = new QLabel(s, aciklama);
        l->setWordWrap(true);
        al->addWidget(l);
    }
    ana->addWidget(aciklama);

    // The lists.
    FpgStokKontol->setObjectName(QStringLiteral("pgStokKontol"));
    const auto menuyuBagla = [this](TNorvik_cxGrid *g) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested position of a scrolling view is in viewport coordinates, hence the mapping
        // through viewport(). FpopMain is read at click time, so the menu may be created after the
        // grids are bound to it.
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &aAt) { FpopMain->popup(g->viewport()->mapToGlobal(aAt)); });
    };
    // Makes the model and grid of one list and files both under the list's number, which is how
    // the other methods reach them. The model belongs to the form and the grid to its page.
    const auto grid = [this, menuyuBagla](TListe aListe, QWidget *aSahibi) {
        auto *m = new TGridModel(this);
        auto *g = new TNorvik_cxGrid(aSahibi);
        const bool iptal = aListe == lDIptal;
        const QStringList &alanlar = iptal ? kIptalAlanlari : kListeAlanlari;
        const QStringList &basliklar = iptal ? kIptalBasliklari : kListeBasliklari;
        for (int i = 0; i < alanlar.size(); ++i) {
            TGridColumn c = TGridColumn::Of(alanlar[i], basliklar[i]);
            c.ReadOnly = true;
            // Column 0 is the index into FListe and is hidden everywhere. In the cancel list all
            // others show; in the three comparison lists only those below kListeGorunen do.
            c.Visible = i > 0 && (iptal || i < kListeGorunen);
            // Column 1 is Barkod in both field orders, so the row count appears under the barcode
            // in each of the four grids.
            if (i == 1)
                c.Summary = kalmora::ui::TSummaryKind::skCount;
            m->Columns() << c;
        }
        g->SetDataSource(m);
        TDevExpressGridProperties::Prepare(g, false, true, false, false, false, false, false, true);
        g->SetDataOptions(false, false, false, false);
        g->SetFilterRowVisible(true);
        // The bands name NorvikDurumuStr and NorvikIslemTarihi, which the cancel list does not
        // have.
        if (!iptal)
            g->SetBands({{QStringLiteral("ITS Listesi"),
                          {QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("MiadTarihi"),
                           QStringLiteral("Karekod")}},
                         {QStringLiteral("Norvik"), {QStringLiteral("NorvikDurumuStr"), QStringLiteral("NorvikIslemTarihi")}}});
        menuyuBagla(g);
        FModel[aListe] = m;
        FGrid[aListe] = g;
        return g;
    };
    const auto sekme = [this](const char *aAd, const QString &aBaslik) {
        // The object name given here does double duty: btnExcelClick drops its first three letters
        // to build the offered file name, so a page name has to keep a three-letter prefix.
        auto *w = new QWidget(FpgStokKontol);
        w->setObjectName(QString::fromLatin1(aAd));
        FpgStokKontol->addTab(w, aBaslik);
        return w;
    };
    // The page pointer is stored per list, and AktifListe compares pointers, so the order of the
    // tabs may differ from the order of TListe.
    FSekme[lDeaktivasyon] = sekme("tabDeaktivasyon", QStringLiteral("&Otomatik deaktivasyon gönderilecekler"));
    (new QVBoxLayout(FSekme[lDeaktivasyon]))->addWidget(grid(lDeaktivasyon, FSekme[lDeaktivasyon]));
    FSekme[lTakasIade] = sekme("tabTakasIade", QStringLiteral("Takas ve İade Çıkışları"));
    (new QVBoxLayout(FSekme[lTakasIade]))->addWidget(grid(lTakasIade, FSekme[lTakasIade]));
    FSekme[lBorcIlac] = sekme("tabBorcIlac", QStringLiteral("Borç İlaç Çıkışı"));
    {
        auto *l = new QVBoxLayout(FSekme[lBorcIlac]);
        auto *uyari = new QLabel(QStringLiteral("Borç İlaç Çıkışı"), FSekme[lBorcIlac]);
        uyari->setObjectName(QStringLiteral("pnlBorcUyari"));
        l->addWidget(uyari);
        auto *aralik = new QHBoxLayout;
        aralik->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), FSekme[lBorcIlac]));
        FdedBas = new TNorvik_cxDateEdit(FSekme[lBorcIlac]);
        FdedBas->setObjectName(QStringLiteral("dedBasTarih"));
        FdedBit = new TNorvik_cxDateEdit(FSekme[lBorcIlac]);
        FdedBit->setObjectName(QStringLiteral("dedBitTarih"));
        aralik->addWidget(FdedBas);
        aralik->addWidget(FdedBit);
        dugmeEkle(aralik, FSekme[lBorcIlac], "btnIsaretle", QStringLiteral("İşaretle"), [this] { btnIsaretleClick(); });
        aralik->addStretch(1);
        l->addLayout(aralik);
        l->addWidget(grid(lBorcIlac, FSekme[lBorcIlac]));
    }
    // This page is deliberately not in FSekme, since its rows belong to FEldeki. AktifListe
    // therefore answers ListeSayisi while it is open.
    FtabEldekiKarekod = sekme("tabEldekiKarekod", QStringLiteral("&Its Onay Alınmamış Eldeki Karekodlar"));
    FEldeki = new TStokAffiEldekiKarekod(FtabEldekiKarekod);
    (new QVBoxLayout(FtabEldekiKarekod))->addWidget(FEldeki);
    FSekme[lDIptal] = sekme("tabDeaktivasyonIptal", QStringLiteral("Stok Affı İşlemleri Deaktivasyon İptal"));
    {
        QWidget *t = FSekme[lDIptal];
        auto *l = new QVBoxLayout(t);
        FbedtDDosyaSec = dosyaAlani(t, "bedtDDosyaSec", &TFStokAffiIslemleri::bedtDDosyaSecPropertiesButtonClick);
        l->addLayout(etiketli(QStringLiteral("Its Karekod Listesi Seçiniz"), FbedtDDosyaSec, t));
        l->addWidget(new QLabel(QStringLiteral("Metin dosyası (.txt) veya daha önce yapılmış deaktivasyonun "
                                               "\"…_OnayAlinan\" sonuç dosyası seçilebilir."),
                                t));
        auto *dugmeler = new QHBoxLayout;
        const auto d = [t, dugmeler](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
            return dugmeEkle(dugmeler, t, aAd, aBaslik, std::move(aIs));
        };
        d("btnDeaktivasyonIptal", QStringLiteral(" Deaktivasyon İptal"), [this] { btnDeaktivasyonIptalClick(); });
        d("btnTemizle", QStringLiteral(" Listeyi Temizle"), [this] { btnTemizleClick(); });
        // The same action as the panel's button of that caption, which SekmeDegisti hides outside
        // the first tab. Unlike that one, this button does not wait for the chckOnay box.
        d("btnITSSistemdenCikarma", QStringLiteral("Sistemden Çıkarma(10)"),
          [this] { btnImhaClick(TEylem::SistemdenCikarma); });
        // Starts disabled and is switched together with btnITSSatisOnay by the chckItsOnay box in
        // the panel below the tabs.
        d("btnITSSatisOnay1", QStringLiteral("Satış ITS Onay"), [this] { btnITSSatisOnayClick(); })->setEnabled(false);
        dugmeler->addStretch(1);
        l->addLayout(dugmeler);
        FedtKarekod = new QLineEdit(t);
        FedtKarekod->setObjectName(QStringLiteral("edtKarekod"));
        connect(FedtKarekod, &QLineEdit::returnPressed, this,
                [this] { KullaniciIslemi([this] { edtKarekodEnter(); }); });
        l->addLayout(etiketli(QStringLiteral("Karekod"), FedtKarekod, t));
        l->addWidget(grid(lDIptal, t));
    }
    ana->addWidget(FpgStokKontol, 1);

    // The summary and the action panel.
    ana->addLayout(OzetVeIslemPaneli());

    // The pop-up of the lists.
    FpopMain = new QMenu(this);
    FpopMain->setObjectName(QStringLiteral("popMain"));
    FactKopyala = eylem(FpopMain, "btnKarekodKopyala", QStringLiteral("Karekod Kopyala"), [this] { btnKarekodKopyalaClick(); });
    FactHareket = eylem(FpopMain, "btnHareketinYeriniGoster", QStringLiteral("Hareketin Fişini Göster"),
                        [this] { btnHareketinYeriniGosterClick(); });
    eylem(FpopMain, "btnHepsiniSec", QStringLiteral("Hepsini Seç"), [this] { btnSelectAllClick(); });
    eylem(FpopMain, "btnSecilenleriKaldir", QStringLiteral("Seçilenleri Kaldır"), [this] { btnSelectNoneClick(); });
    // The grid of the fifth page shares the pop-up, so the menu's handlers have to branch on the
    // active tab instead of assuming one of the four lists.
    if (TNorvik_cxGrid *g = FEldeki->Grid())
        menuyuBagla(g);

    // Connected after everything is built: adding the first page already changes the current tab,
    // and SekmeDegisti at that moment would touch the panel, the actions and the buttons before
    // they exist.
    connect(FpgStokKontol, &QTabWidget::currentChanged, this, [this] { SekmeDegisti(); });
    resize(1100, 700);
}

// Builds the bottom strip, with the summary labels on the left and the consent boxes with their
// buttons on the right. The caller must add the returned layout to the form; the widgets already
// have their parents.
QHBoxLayout *TFStokAffiIslemleri::OzetVeIslemPaneli()
{
    auto *alt = new QHBoxLayout;
    auto *ozet = new QVBoxLayout;
    // The labels start hidden, and Karsilastir shows all four once it has figures to put in them.
    // Its own loop repeats these names, so the two must agree.
    for (const char *ad : {"lblTarih", "lblStokSayi", "lblStokSayi2", "lblBilgi"}) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setVisible(false);
        ozet->addWidget(l);
    }
    Etiket(QStringLiteral("lblBilgi"))
        ->setText(QStringLiteral("Bu ilaçların çıkışlarını  stoklarınızı bozmadan stok hareketi oluşturmadan ITS bildir diyerek "
                                 "yapabilirsiniz."));
    alt->addLayout(ozet, 1);
    FpnlDeaktivasyon = new QWidget(this);
    FpnlDeaktivasyon->setObjectName(QStringLiteral("pnlDeaktivasyon"));
    {
        auto *l = new QVBoxLayout(FpnlDeaktivasyon);
        FchckOnay = new QCheckBox(QStringLiteral("  Kontrolum dahilinde listedeki karekodlar için deaktivasyon yapacağım "
                                                 "onaylıyorum"),
                                  FpnlDeaktivasyon);
        FchckOnay->setObjectName(QStringLiteral("chckOnay"));
        l->addWidget(FchckOnay);
        auto *satir = new QHBoxLayout;
        const auto d = [this, satir](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
            // Disabled to match the unticked boxes, because toggled is emitted on a change and not
            // for the initial state.
            dugmeEkle(satir, FpnlDeaktivasyon, aAd, aBaslik, std::move(aIs))->setEnabled(false);
        };
        d("btnDeaktivasyon", QStringLiteral(" Deaktivasyon"), [this] { btnImhaClick(TEylem::Deaktivasyon); });
        d("btnImha", QStringLiteral(" İmha Etme"), [this] { btnImhaClick(TEylem::Imha); });
        d("btnZaiyat", QStringLiteral(" Zayiat Çıkışı"), [this] { btnImhaClick(TEylem::Zayiat); });
        d("btnSistemdenCikarma", QStringLiteral("Sistemden Çıkarma(10)"), [this] { btnImhaClick(TEylem::SistemdenCikarma); });
        l->addLayout(satir);
        FchckItsOnay = new QCheckBox(QStringLiteral("  Kontrolum dahilinde seçtiğim ilaçlara Satış Onayı Almak istiyorum "
                                                    "(ITS ONAY) "),
                                     FpnlDeaktivasyon);
        FchckItsOnay->setObjectName(QStringLiteral("chckItsOnay"));
        l->addWidget(FchckItsOnay);
        // Added to the row that was laid out earlier, so this button stands beside the other four,
        // above the box that enables it.
        d("btnITSSatisOnay", QStringLiteral("Satış ITS Onay"), [this] { btnITSSatisOnayClick(); });
        // The names are looked up when the box is toggled, and each must match an object name
        // given above, since the result of Dugme is used without a null test.
        connect(FchckOnay, &QCheckBox::toggled, this, [this](bool aAcik) {
            for (const char *ad : {"btnDeaktivasyon", "btnImha", "btnZaiyat", "btnSistemdenCikarma"})
                Dugme(QString::fromLatin1(ad))->setEnabled(aAcik);
        });
        // One box governs two buttons, one here and one on the cancel tab, which is why that
        // second button is found by name rather than held by this layout.
        connect(FchckItsOnay, &QCheckBox::toggled, this, [this](bool aAcik) {
            Dugme(QStringLiteral("btnITSSatisOnay"))->setEnabled(aAcik);
            Dugme(QStringLiteral("btnITSSatisOnay1"))->setEnabled(aAcik);
        });
    }
    alt->addWidget(FpnlDeaktivasyon);
    return alt;
}

// Grids and models are both released later through Qt's parent tree. Detaching them first means
// that no grid still refers to a model while the tree is being taken down, in whatever order that
// happens.
TFStokAffiIslemleri::~TFStokAffiIslemleri()
{
    for (TNorvik_cxGrid *g : FGrid)
        if (g)
            g->SetDataSource(nullptr);
}

void TFStokAffiIslemleri::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // The exchange returns the old flag and sets it in one step, so the set-up below runs at the
    // first show. Showing the window again keeps its lists, dates and open tab.
    if (std::exchange(FAcildi, true))
        return;
    FEldeki->Hazirla();
    const QDate bugun = QDate::currentDate();
    FdedBas->SetDate(QDate(1990, 1, 1));
    // First of January of the year in which the day twelve months ago fell: on 15 May 2024 that is
    // 1 January 2023. With the start in 1990, btnIsaretle by default marks the older entries.
    FdedBit->SetDate(QDate(bugun.addMonths(-12).year(), 1, 1));
    // Opens each model on its still empty list, so the methods that ask a model for its rows find
    // it open before any file is read.
    for (int l = 0; l < ListeSayisi; ++l)
        Goster(TListe(l));
    FpgStokKontol->setCurrentIndex(0);
    // Called by hand because setting index 0 emits no change when the first tab is already
    // current.
    SekmeDegisti();
}

// Searches the whole tree below the form by object name and gives null when nothing matches.
// Callers in this form use the result directly, so renaming a widget means changing its lookups
// too.
QPushButton *TFStokAffiIslemleri::Dugme(const QString &aName) const { return findChild<QPushButton *>(aName); }
QAction *TFStokAffiIslemleri::Eylem(const QString &aName) const { return findChild<QAction *>(aName); }
QLabel *TFStokAffiIslemleri::Etiket(const QString &aName) const { return findChild<QLabel *>(aName); }

// Only composes the path; the folder is created at the start of Karsilastir.
QString TFStokAffiIslemleri::SonucKlasoru() const
{
    return QDir(TAppManager::GetInstance().DataPath()).filePath(QStringLiteral("ITS"));
}

// Tells which list the open tab shows. ListeSayisi stands for the page of FEldeki and is one past
// the last valid index, so callers must test for it before using FListe, FModel or FGrid.
TFStokAffiIslemleri::TListe TFStokAffiIslemleri::AktifListe() const
{
    QWidget *w = FpgStokKontol->currentWidget();
    for (int l = 0; l < ListeSayisi; ++l)
        if (FSekme[l] == w)
            return TListe(l);
    return ListeSayisi;
}

// Covers the fifth page as well, where the grid comes from FEldeki; the callers test the result
// for null before using it.
TNorvik_cxGrid *TFStokAffiIslemleri::AktifGrid() const
{
    const TListe l = AktifListe();
    return l == ListeSayisi ? FEldeki->Grid() : FGrid[l];
}

// Brings the shared controls in line with the open tab. On the fifth page the action panel and the
// status query are off, as neither has a list to work on there; on the cancel list the voucher
// entry is hidden, matching the early return in its handler.
void TFStokAffiIslemleri::SekmeDegisti()
{
    const TListe l = AktifListe();
    const bool eldeki = l == ListeSayisi;
    FpnlDeaktivasyon->setEnabled(!eldeki);
    FactDurum->setEnabled(!eldeki);
    Dugme(QStringLiteral("btnSistemdenCikarma"))->setVisible(l == lDeaktivasyon);
    FactHareket->setVisible(l != lDIptal);
    FactKopyala->setText(eldeki ? QStringLiteral("Barkod Kopyala") : QStringLiteral("Karekod Kopyala"));
}

// The rows of a list into its grid; with the filter on, the handled ones
// (and, in the three lists, those without a barcode) stay out.
void TFStokAffiIslemleri::Goster(TListe aListe)
{
    const std::vector<TSatir> &liste = FListe[aListe];
    QList<QVariantList> satirlar;
    satirlar.reserve(qsizetype(liste.size()));
    // The index i counts in FListe, not in the grid. If entry 0 of three is filtered out, grid
    // rows 0 and 1 carry Sira 1 and 2, and ListedekiYeri uses that to find the right entry again.
    for (size_t i = 0; i < liste.size(); ++i) {
        const TSatir &s = liste[i];
        if (FFiltre[aListe] && (s.isBildirim || (aListe != lDIptal && s.Barkod.isEmpty())))
            continue;
        // The values must follow the order of kIptalAlanlari here and of kListeAlanlari in the
        // other branch, as they are matched to the fields by position alone.
        if (aListe == lDIptal)
            satirlar << QVariantList{int(i), s.Barkod, s.SeriNo, s.PartiNo, s.UrunAdi, tarih(s.MiadTarihi), s.Karekod};
        else
            satirlar << QVariantList{int(i),           s.Barkod,
                                     s.UrunAdi,        tarih(s.MiadTarihi),
                                     s.Karekod,        s.NorvikDurumuStr,
                                     s.NorvikIslemTarihi.isValid() ? QVariant(s.NorvikIslemTarihi) : QVariant(),
                                     s.SeriNo,         s.PartiNo,
                                     s.ITSDurumStr};
    }
    TGridModel *m = FModel[aListe];
    // The grid gets a new source holding copies of the values, so a later change to FListe stays
    // invisible until Goster is called again.
    m->Open(std::make_unique<kalmora::ui::TFixedRowSource>(aListe == lDIptal ? kIptalAlanlari : kListeAlanlari, satirlar));
    m->LoadAll();
}

// Turns a grid row into an index in FListe by reading the hidden Sira column, or gives -1. The
// grid row itself must not be used as an index, because filtering makes the two differ. The second
// range test covers a Sira that no longer fits the list.
int TFStokAffiIslemleri::ListedekiYeri(TListe aListe, int aRow) const
{
    if (aRow < 0 || aRow >= FModel[aListe]->rowCount())
        return -1;
    const int i = FModel[aListe]->Value(aRow, 0).toInt();
    return i >= 0 && size_t(i) < FListe[aListe].size() ? i : -1;
}

int TFStokAffiIslemleri::OdaktakiSatir(TListe aListe) const
{
    // With no current cell the index is invalid and its row is -1, which ListedekiYeri passes on
    // as -1.
    return ListedekiYeri(aListe, FGrid[aListe]->currentIndex().row());
}

// Collects the marked rows as copies, so a job can work on them while FListe stays as it is until
// the result is applied.
std::vector<TSatir> TFStokAffiIslemleri::Secilenler(TListe aListe) const
{
    std::vector<TSatir> r;
    for (int row : FModel[aListe]->MarkedRows())
        if (const int i = ListedekiYeri(aListe, row); i >= 0)
            r.push_back(FListe[aListe][size_t(i)]);
    return r;
}

void TFStokAffiIslemleri::Bosalt(TListe aListe)
{
    FListe[aListe].clear();
    // A freshly loaded list starts unfiltered, so entries without a barcode are visible until the
    // first report or status query turns the filter on.
    FFiltre[aListe] = false;
    Goster(aListe);
}

// --- the list and the comparison ---------------------------------------------------

void TFStokAffiIslemleri::bedtDosyaSecPropertiesButtonClick()
{
    const QString dosya =
        dosyaSec(this, {QStringLiteral("CSV Dosyalar (*.csv *.CSV)"), QStringLiteral("Excel Dosyaları (*.xls *.xlsx)")});
    if (dosya.isEmpty())
        return;
    FbedtDosyaSec->setText(dosya);
    Karsilastir(FbedtDosyaSec->text());
}

// Loads a list file and spreads its entries over the three comparison lists. The old lists are
// emptied first, the job fills k, and then the lists, grids and summary labels are set on return.
// An exception from the job leaves the three lists empty.
void TFStokAffiIslemleri::Karsilastir(const QString &aDosya)
{
    QDir().mkpath(SonucKlasoru());
    const QString dosya = aDosya.trimmed();
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Its Karekod Listesi Seçiniz..."));
        return;
    }
    // Remembered beyond this call: the export and the result files of Bildir take their names from
    // it.
    FxlsDosyaAdi = StokAffi::DosyaTabani(dosya);
    // The comparison works with the day before the list's date, while the label further down shows
    // the date itself. A list dated 10 March is compared as of 9 March and labelled 10 March.
    FxlsDosyaTarihi = StokAffi::ListeTarihi(dosya).addDays(-1);
    for (TListe l : {lDeaktivasyon, lTakasIade, lBorcIlac})
        Bosalt(l);
    // Filled inside the job through the capture by reference, and read once RunInWorker has
    // returned, so the job itself does not touch the form's lists.
    StokAffi::TKarsilastirma k;
    const QDate tarih = FxlsDosyaTarihi;
    // The file and the comparison take seconds: in a worker on a connection of its own.
    TDBConnection::GetInstance().RunInWorker(Baslik, QStringLiteral("Listeden Karekodlar Alınıyor..."), 0, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                                                 const std::vector<TSatir> liste = StokAffi::ListeOku(dosya, &aIlerleme);
                                                 kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                                                 k = StokAffi::Karsilastir(manager, liste, tarih, &aIlerleme);
                                             });
    // Read before the moves below, after which the three vectors in k may no longer be relied on.
    const int toplam = k.Toplam();
    FListe[lDeaktivasyon] = std::move(k.Deaktivasyon);
    FListe[lTakasIade] = std::move(k.TakasIade);
    FListe[lBorcIlac] = std::move(k.BorcIlac);
    for (TListe l : {lDeaktivasyon, lTakasIade, lBorcIlac})
        Goster(l);
    Etiket(QStringLiteral("lblTarih"))->setText(QLocale().toString(StokAffi::ListeTarihi(dosya), QLocale::ShortFormat)
                                                + QStringLiteral(" itibariyle ; "));
    Etiket(QStringLiteral("lblStokSayi"))->setText(StokSayiMetni + QString::number(toplam));
    Etiket(QStringLiteral("lblStokSayi2"))
        ->setText(QStringLiteral("Eczane Stoklarınızda Bulunan Toplam Karekod Sayısı : ") + QString::number(k.EldekiSeriSayisi));
    for (const char *ad : {"lblTarih", "lblStokSayi", "lblStokSayi2", "lblBilgi"})
        Etiket(QString::fromLatin1(ad))->setVisible(true);
}

// Marks the entries of the loan list whose date lies in the chosen range, both ends included. A
// missing bound leaves that side open, and an entry without a date is not marked. With an end of 1
// January 2023, an entry of that day is marked and one of 2 January is not.
void TFStokAffiIslemleri::btnIsaretleClick()
{
    TNorvik_cxGrid *g = FGrid[lBorcIlac];
    TGridModel *m = FModel[lBorcIlac];
    // Old marks go first, so the result depends on the range alone and does not add up over
    // several clicks.
    TDevExpressGridProperties::ClearSelection(g);
    const QDate bas = FdedBas->Date(), bit = FdedBit->Date();
    // Works because the model's columns were added in the order of kListeAlanlari, so a position
    // in that list is also a column number.
    const int tarihSutunu = kListeAlanlari.indexOf(QStringLiteral("NorvikIslemTarihi"));
    for (int row = 0; row < m->rowCount(); ++row) {
        const QDate d = m->Value(row, tarihSutunu).toDate();
        if (d.isValid() && (!bas.isValid() || d >= bas) && (!bit.isValid() || d <= bit))
            m->SetMarked(row, true);
    }
    // The marks were set on the model directly, so the view is told to repaint itself.
    g->viewport()->update();
}

// --- tool bar and pop-up -------------------------------------------------------------

void TFStokAffiIslemleri::btnExcelClick()
{
    TNorvik_cxGrid *g = AktifGrid();
    // Asks the grid for its model instead of using FModel, which has no entry for the fifth page.
    TGridModel *m = g ? g->DataSource() : nullptr;
    if (!m || !m->Active() || m->rowCount() == 0) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Yazdırılacak kayıt bulunamadı"));
        return;
    }
    // Offered: the compared list's name and the tab's, in the result folder.
    QString dosya = QDir(SonucKlasoru())
                        .filePath((FxlsDosyaAdi.isEmpty() ? QStringLiteral("Liste") : FxlsDosyaAdi) + u'_'
                                  + FpgStokKontol->currentWidget()->objectName().mid(3) + QStringLiteral(".xlsx"));
    // dosya goes in as the offered path and comes back as the chosen one. For a compared list with
    // the base name Mart, the first tab offers Mart_Deaktivasyon.xlsx, because mid(3) removes
    // "tab" from the page's name.
    if (!Tools::SaveFileDialog(QStringLiteral("Excele Kaydet"), SonucKlasoru(), QStringLiteral("Excel Dosyası|*.xlsx"),
                               QStringLiteral("xlsx"), dosya)
        || dosya.isEmpty())
        return;
    if (QFileInfo(dosya).suffix().isEmpty())
        dosya += QStringLiteral(".xlsx");
    // Must come before the rows are counted and read, so that a model that has fetched only part
    // of its rows is exported whole.
    m->LoadAll();
    QList<int> sutunlar;
    QStringList basliklar;
    // A column is exported if it is visible by definition and not hidden in the grid at the
    // moment. The order is the model's, even if the columns were moved on screen.
    for (int c = 0; c < m->Columns().size(); ++c)
        if (m->Columns().at(c).Visible && !g->isColumnHidden(c)) {
            sutunlar << c;
            basliklar << m->Columns().at(c).Caption;
        }
    std::vector<QStringList> satirlar;
    satirlar.reserve(size_t(m->rowCount()));
    for (int row = 0; row < m->rowCount(); ++row) {
        QStringList s;
        for (int c : sutunlar)
            s << metin(m->Value(row, c));
        satirlar.push_back(std::move(s));
    }
    StokAffi::XlsxYaz(dosya, basliklar, satirlar);
    Tools::MessageDialog(QStringLiteral("Bilgi"),
                         QStringLiteral("Liste başarıyla ") + u'"' + QDir::toNativeSeparators(dosya) + u'"'
                             + QStringLiteral(" kaydedildi."));
}

// Takes the focused row, not the marked ones. On the fifth page it copies the barcode that FEldeki
// reports, in step with the menu text set by SekmeDegisti.
void TFStokAffiIslemleri::btnKarekodKopyalaClick()
{
    const TListe l = AktifListe();
    QString kod;
    if (l == ListeSayisi) {
        kod = FEldeki->SeciliBarkod();
    } else if (const int i = OdaktakiSatir(l); i >= 0) {
        kod = FListe[l][size_t(i)].Karekod;
    }
    // A blank code leaves the clipboard as it was. Only the test trims; the text is copied
    // unchanged.
    if (!kod.trimmed().isEmpty())
        QGuiApplication::clipboard()->setText(kod);
}

void TFStokAffiIslemleri::btnHareketinYeriniGosterClick()
{
    const TListe l = AktifListe();
    if (l == ListeSayisi) {
        FEldeki->HareketinFisiniGoster();
        return;
    }
    if (l == lDIptal)
        return;
    const int i = OdaktakiSatir(l);
    if (i < 0)
        return;
    const TSatir &s = FListe[l][size_t(i)];
    // A voucher can be opened only with a type and an id, so a negative NorvikDurum or a zero
    // NorvikStokFisId ends here. The type is checked before it is cast to TStokFisTipi.
    if (s.NorvikDurum < 0 || !s.NorvikStokFisId)
        return;
    TakipPencereAraclari::HareketinFisiniGoster(this, TStokFisTipi(s.NorvikDurum), s.NorvikStokFisId, s.NorvikStokHarId);
}

void TFStokAffiIslemleri::btnSelectAllClick()
{
    if (TNorvik_cxGrid *g = AktifGrid())
        TDevExpressGridProperties::SelectAll(g);
}

void TFStokAffiIslemleri::btnSelectNoneClick()
{
    if (TNorvik_cxGrid *g = AktifGrid())
        TDevExpressGridProperties::ClearSelection(g);
}

// --- ITS actions ---------------------------------------------------------------------

void TFStokAffiIslemleri::btnImhaClick(TEylem aEylem)
{
    // The target is the open tab, not the button's place, so the panel's buttons act on whichever
    // of the four lists is showing.
    const TListe l = AktifListe();
    if (l == ListeSayisi)
        return;
    Bildir(aEylem, l);
}

// Serves both approval buttons; the one on the cancel tab thus works on the cancel list, since
// that tab is open when it is clicked.
void TFStokAffiIslemleri::btnITSSatisOnayClick() { btnImhaClick(TEylem::SatisOnay); }

// Names its list outright, as its button exists on the cancel tab alone.
void TFStokAffiIslemleri::btnDeaktivasyonIptalClick() { Bildir(TEylem::DeaktivasyonIptal, lDIptal); }

// Sends one action for the marked rows of a list: check the ITS user, ask, collect the rows, send
// in a job, then mark, redraw and write the result files. Each early return comes before FListe is
// changed.
void TFStokAffiIslemleri::Bildir(TEylem aEylem, TListe aHedef)
{
    // Restored on every way out, including the early returns and an exception.
    const TMesgul mesgul;
    const TakipIstemcileri::TItsFactory fabrika = itsFabrikasi();
    if (!fabrika)
        return;
    // No is the default button, and any answer other than Yes stops before anything is sent.
    if (Tools::Interaction().Ask(QStringLiteral("Onay"), StokAffi::OnaySorusu(aEylem), {mbYes, mbNo},
                                 {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return;
    const std::vector<TSatir> secilen = Secilenler(aHedef);
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), SecimYok);
        return;
    }
    StokAffi::TEylemSonucu r;
    itsIle(fabrika, QStringLiteral("ITS'ye bildiriliyor..."), int(secilen.size()),
           [&](IItsIslemleriService &aIts, IProgress &aIlerleme) {
               r = StokAffi::Gonder(aIts, aEylem, secilen, &aIlerleme);
           });
    // Without a completed sending there is nothing to mark, so the list, its filter and the result
    // folder stay untouched.
    if (!r.Gonderildi)
        return;
    // The marks first: they hold what ITS did, even if a file cannot be written.
    StokAffi::Isaretle(FListe[aHedef], r);
    // From here on entries flagged isBildirim drop out of the grid but remain in FListe, so the
    // indexes of the others do not move.
    FFiltre[aHedef] = true;
    Goster(aHedef);
    StokAffi::SonuclariYaz(r, aEylem, SonucKlasoru(), StokAffi::SonucTabani(FxlsDosyaAdi));
    Tools::MessageDialog(QStringLiteral("Bilgi"), r.Mesaj);
    if (!r.ItsInfoStr.isEmpty())
        TFITSSonuc2::Goster(this, r.ItsInfoStr);
}

// Asks ITS for the state of the rows on display and writes the answers into the list. The order is
// the same as in Bildir, but without a question, as it covers the visible rows rather than the
// marked ones.
void TFStokAffiIslemleri::btnItsKontrolClick()
{
    // The cancel list has no status of its own here.
    const TListe l = AktifListe();
    if (l == ListeSayisi || l == lDIptal)
        return;
    const TMesgul mesgul;
    const TakipIstemcileri::TItsFactory fabrika = itsFabrikasi();
    if (!fabrika)
        return;
    // Every row the list shows, not only the selection.
    std::vector<TSatir> satirlar;
    // Two filters apply: rows that Goster left out are not in the model at all, and those hidden
    // by the grid's own filter are skipped through FilteredOut.
    for (int row = 0; row < FModel[l]->rowCount(); ++row)
        if (const int i = ListedekiYeri(l, row); i >= 0 && !FGrid[l]->FilteredOut(row))
            satirlar.push_back(FListe[l][size_t(i)]);
    if (satirlar.empty())
        return;
    StokAffi::TDurumSonucu r;
    itsIle(fabrika, QStringLiteral("ITS Durumları Sorgulanıyor..."), int(satirlar.size()),
           [&](IItsIslemleriService &aIts, IProgress &aIlerleme) {
               r = StokAffi::DurumSorgula(aIts, satirlar, &aIlerleme);
           });
    // Applied before any error is reported, so whatever states r carries reach the list even when
    // r.Hata is set. The last argument is true for the first list alone.
    StokAffi::DurumlariUygula(FListe[l], r, l == lDeaktivasyon);
    FFiltre[l] = true;
    Goster(l);
    // After a comparison this label holds the total from k; after a query it holds the number of
    // rows left in the queried list, so it has to be set after Goster has refilled the model.
    Etiket(QStringLiteral("lblStokSayi"))->setText(StokSayiMetni + QString::number(FModel[l]->rowCount()));
    if (!r.Hata.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), r.Hata);
}

// --- the cancel list -----------------------------------------------------------------

void TFStokAffiIslemleri::bedtDDosyaSecPropertiesButtonClick()
{
    const QString dosya =
        dosyaSec(this, {QStringLiteral("TXT Dosyalar (*.txt *.TXT)"), QStringLiteral("Excel Dosyaları (*.xls *.xlsx)")});
    if (dosya.isEmpty())
        return;
    FbedtDDosyaSec->setText(dosya);
    IptalListesiYukle(FbedtDDosyaSec->text());
}

// Replaces the cancel list with the content of a file and looks up the product names in the same
// job. The list is emptied before the name is checked, so a blank name clears it as well.
void TFStokAffiIslemleri::IptalListesiYukle(const QString &aDosya)
{
    Bosalt(lDIptal);
    const QString dosya = aDosya.trimmed();
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Deaktivasyon İptal için karekod listesi seçiniz..."));
        return;
    }
    // Built apart from FListe and moved in at the end; if the job throws, the list stays empty
    // instead of half filled.
    std::vector<TSatir> liste;
    TDBConnection::GetInstance().RunInWorker(Baslik, QStringLiteral("Listeden Karekodlar Alınıyor..."), 0, true,
                                             [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                                                 liste = StokAffi::IptalListesiOku(dosya, &aIlerleme);
                                                 QStringList barkodlar;
                                                 // The barcodes are gathered first so that the names
                                                 // come from a single UrunAdlari call rather than one
                                                 // per row.
                                                 for (const TSatir &s : liste)
                                                     barkodlar << s.Barkod;
                                                 kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                                                 const QHash<QString, QString> adlar =
                                                     StokAffi::UrunAdlari(manager, barkodlar);
                                                 // A barcode missing from the hash yields an empty
                                                 // string, so the row is kept with a blank product
                                                 // name.
                                                 for (TSatir &s : liste)
                                                     s.UrunAdi = adlar.value(s.Barkod);
                                             });
    FListe[lDIptal] = std::move(liste);
    Goster(lDIptal);
}

// Adds one typed code to the cancel list. The field is emptied and focused before the code is
// examined, so it is ready for the next one whether this one is accepted, refused or already
// listed.
void TFStokAffiIslemleri::edtKarekodEnter()
{
    const QString metin = FedtKarekod->text();
    FedtKarekod->clear();
    FedtKarekod->setFocus();
    TSatir s;
    if (!StokAffi::KarekodSatiri(metin, s))
        return;
    // Barcode and serial number together identify a pack; lot and expiry are not compared. The
    // same barcode with serials A1 and A2 gives two rows, while A1 entered again is dropped
    // without a message.
    for (const TSatir &v : FListe[lDIptal])
        if (v.Barkod == s.Barkod && v.SeriNo == s.SeriNo)
            return;
    // Looked up directly, without a job, since it is one barcode, and only after the duplicate
    // test, so a repeated code costs no query.
    const auto manager = CreateServiceObjectManager(true);
    s.UrunAdi = StokAffi::UrunAdlari(*manager, {s.Barkod}).value(s.Barkod);
    FListe[lDIptal].push_back(std::move(s));
    Goster(lDIptal);
}

void TFStokAffiIslemleri::btnTemizleClick()
{
    // No is the default here too. Declining keeps both the file name and the rows, and the focus
    // goes back to the code field either way.
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                  QStringLiteral("Listedeki tüm kayıtlar silinecektir. Devam etmek istiyormusunuz"), mbNo)) {
        FbedtDDosyaSec->clear();
        // Also resets the list's filter, so codes added afterwards start from the unfiltered
        // state.
        Bosalt(lDIptal);
    }
    FedtKarekod->setFocus();
}
