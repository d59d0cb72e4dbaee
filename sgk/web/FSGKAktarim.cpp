/*
 * Runs Medula's pages in a browser view and carries what happens on them over into the pharmacy's
 * records. A finished load is read into one snapshot for SayfaTamamlandi, which tells the page
 * kind, fills FReceteDto from prescription pages, adds columns and buttons, and saves on a
 * confirmation. Keys, panel buttons and clicks reported by the bridge read a fresh snapshot before
 * they act on the page. FReceteDto is what these paths share: it holds the last prescription read
 * until the next one replaces it. Page steps run as chains on FSurucu, except the continuation
 * prescription, which has its own driver.
 */
#include "sgk/web/FSGKAktarim.h"

#include "common/ApplicationExceptions.h"
#include "prescription/HastaSecimSorgusu.h"
#include "common/Interaction.h"
#include "common/MedulaPipe.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsMessages.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/ToolsText.h"
#include "common/web/PageDriver.h"
#include "common/web/ToolsCookies.h"
#include "common/web/WebBrowserTools.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/Recete.h"
#include "data/TevziTipService.h"
#include "prescription/ReceteService.h"
#include "sgk/PortalGuvenligi.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "sgk/IlacSorgu.h"
#include "sgk/KarekodHafizasi.h"
#include "sgk/MedulaReceteKaydi.h"
#include "sgk/MedulaSayfaEkleri.h"
#include "sgk/MedulaYanIslemleri.h"
#include "sgk/StokBilgiPaneli.h"
#include "sgk/web/MedulaFaturaEylemleri.h"
#include "sgk/web/MedulaYanPaneli.h"
#include "stock/forms/PencereAraclari.h"
#include "data/ProgramParametreleri.h"
#include "sgk/web/OneriDugmeleri.h"
#include "sgk/web/StokBilgiPaneliWidget.h"
#include "stock/IlacBilgisi.h"
#include "stock/StokService.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaKoprusu.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "data/Stok.h"
#include "data/GrupBase.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "sgk/web/FRenkliReceteSorgu.h"
#include "sgk/web/RenkliReceteSorgusu.h"
#include "ui/FormResult.h"

#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTime>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

// The patient picker's rows as a model, a page at a time: the first page
// shows at once however many patients match, the view asks for the next
// as it is scrolled to the end.
class THastaSecimModeli : public QAbstractTableModel {
public:
    using TSayfaOku = std::function<QList<TSGKHastaSecDto>(int aBaslangic, int aAdet)>;
    // Also the sign of the end: a page with fewer rows than this is taken as the last one, so the
    // reader has to return full pages as long as more patients match.
    static constexpr int kSayfa = 100;

    using QAbstractTableModel::QAbstractTableModel;

    // Exchanges rows and reader in one model reset, so a view never pairs old rows with the new
    // search. With 37 first rows the end is known at once and the reader is not called; with
    // exactly 100 it is called once more and may come back empty.
    void Doldur(QList<TSGKHastaSecDto> aIlkSayfa, TSayfaOku aSonraki)
    {
        beginResetModel();
        FSonaGelindi = aIlkSayfa.size() < kSayfa;
        FSatirlar = std::move(aIlkSayfa);
        FSonraki = std::move(aSonraki);
        endResetModel();
    }
    const TSGKHastaSecDto &Satir(int aSatir) const { return FSatirlar.at(aSatir); }

    int rowCount(const QModelIndex &aUst = {}) const override { return aUst.isValid() ? 0 : int(FSatirlar.size()); }
    int columnCount(const QModelIndex &aUst = {}) const override { return aUst.isValid() ? 0 : 4; }
    bool canFetchMore(const QModelIndex &aUst) const override { return !aUst.isValid() && !FSonaGelindi && FSonraki; }
    // Called by the view when it is scrolled to the end. The number of rows held is the offset of
    // the next page: with 100 rows the reader is asked for 100 more from position 100.
    void fetchMore(const QModelIndex &aUst) override
    {
        if (!canFetchMore(aUst))
            return;
        QList<TSGKHastaSecDto> sayfa;
        try {
            sayfa = FSonraki(int(FSatirlar.size()), kSayfa);
        } catch (const std::exception &) {
            // The rows shown stay; the next search reads again.
        }
        // After a failed read the page is empty too, so the end is marked and scrolling does not
        // repeat the same failing query.
        FSonaGelindi = sayfa.size() < kSayfa;
        if (sayfa.isEmpty())
            return;
        // The last index is inclusive: 37 rows added to 100 are announced as rows 100 to 136. The
        // announcement has to come before the list grows, as Qt's model rules demand.
        beginInsertRows({}, int(FSatirlar.size()), int(FSatirlar.size() + sayfa.size() - 1));
        FSatirlar += sayfa;
        endInsertRows();
    }
    QVariant data(const QModelIndex &aHucre, int aRol) const override
    {
        if (aRol != Qt::DisplayRole || !aHucre.isValid() || aHucre.row() >= FSatirlar.size())
            return {};
        const TSGKHastaSecDto &h = FSatirlar.at(aHucre.row());
        switch (aHucre.column()) {
        case 0: return h.TcKimlikNo;
        case 1: return h.Adi;
        case 2: return h.Soyadi;
        case 3: return h.Yasi;
        default: return {};
        }
    }
    QVariant headerData(int aBolum, Qt::Orientation aYon, int aRol) const override
    {
        static const QStringList basliklar{QStringLiteral("TC. Kimlik No"), QStringLiteral("Adı"),
                                           QStringLiteral("Soyadı"), QStringLiteral("Yaş")};
        // value() gives an empty title for a section outside the four columns, where at() would
        // assert.
        if (aYon == Qt::Horizontal && aRol == Qt::DisplayRole)
            return basliklar.value(aBolum);
        return QAbstractTableModel::headerData(aBolum, aYon, aRol);
    }

private:
    QList<TSGKHastaSecDto> FSatirlar;
    TSayfaOku FSonraki;
    // True from the start, so a model that has not been filled yet does not ask for rows through
    // an empty reader.
    bool FSonaGelindi = true;
};

namespace {

// The text that counts as "no phone entered" where the screen compares the phone box. KayitSirasi
// trims both sides first, so the blanks at its end do not matter there.
const QString kBosTelefon = QStringLiteral("(0-   )    -    ");

// One profile for the run's Medula pages, off the record: the screens and
// their pop-ups share the login.
QWebEngineProfile *MedulaProfili()
{
    static QPointer<QWebEngineProfile> profil;
    if (!profil) {
        // A profile made without a storage name keeps its cookies in memory only, so the login
        // ends with the program. The application object owns it, and the guarded pointer turns
        // null when that object deletes it.
        profil = new QWebEngineProfile(QCoreApplication::instance());
        profil->setObjectName(QStringLiteral("MedulaProfili"));
    }
    return profil;
}

// The browser of the last Medula screen closed in the program's window,
// kept hidden there (on a blank page) for the next screen: making a view
// and its page is the slow part of opening the screen.
QPointer<QWebEngineView> &BekleyenTarayici()
{
    // The kept view is a child of the program's window and dies with it; the guarded pointer then
    // reads null and the next screen makes a new browser. One view at most is kept, since the
    // destructor leaves its own only while this is empty.
    static QPointer<QWebEngineView> tarayici;
    return tarayici;
}

QString Kaynak(const TSayfaGoruntusu &aSayfa)
{
    return aSayfa.Kaynak;
}

// The values of the page's first form's elements, in order (buttons by their value).
QStringList IlkFormDegerleri(const TSayfaGoruntusu &aSayfa)
{
    QStringList r;
    // The later forms of a page are not looked at, and a page without forms gives an empty list.
    // The key chain chooses its next button from these values.
    if (!aSayfa.Formlar.isEmpty())
        for (const TSayfaOgesi &e : aSayfa.Formlar.first())
            r << e.Value;
    return r;
}

QString DegerById(const TSayfaGoruntusu &aSayfa, const QString &aId)
{
    // An absent element and an empty field both come back as an empty text, so callers cannot tell
    // the two apart here.
    const TSayfaOgesi *e = SGKTools::GetElementById(aSayfa, aId);
    return e ? e->Value : QString();
}

// A text as a script's string literal.
QString JsMetin(const QString &aMetin)
{
    // The JSON writer does the escaping. A text is wrapped in an array of one and the brackets are
    // cut off again: a"b is written as ["a\"b"], and what remains is "a\"b", quotes included. That
    // is why the script templates put no quotes around these arguments.
    const QString a = QString::fromUtf8(QJsonDocument(QJsonArray{aMetin}).toJson(QJsonDocument::Compact));
    return a.mid(1, a.size() - 2);
}

// Clicks the page element with that id (any element, enabled for the click); true when it was there.
QString TiklaBetigi(const QString &aId)
{
    return QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return false;e.removeAttribute('disabled');"
                          "e.click();return true;})()")
        .arg(JsMetin(aId));
}

QString IdSecici(const QString &aId)
{
    // An attribute selector, because Medula's ids hold colons: in #f:t18 the part after the colon
    // would be read as a pseudo-class.
    return QStringLiteral("[id=%1]").arg(JsMetin(aId));
}

bool Icerir(const QString &aKaynak, std::initializer_list<const char16_t *> aMetinler)
{
    // One hit is enough. Callers often give a title twice, in plain Turkish letters and with
    // character references such as &#231;, as a page's source can carry either spelling.
    for (const char16_t *m : aMetinler)
        if (aKaynak.contains(QString::fromUtf16(m)))
            return true;
    return false;
}

// The page's patient field a chosen patient's number goes into (empty: none).
QString MedulaYanAlan(const TSayfaGoruntusu &aSayfa)
{
    // The order decides. The prescription page is known by f:t18 alone and goes first; the next
    // three ask for both the field and the page's title, since ids like form1:text3 say little by
    // themselves. The last group is told by its titles only.
    const QString &k = aSayfa.Kaynak;
    const auto var = [&aSayfa](const char *aId) { return SGKTools::GetElementById(aSayfa, QLatin1String(aId)) != nullptr; };
    if (var("f:t18"))
        return QStringLiteral("f:t18");
    if (var("form1:textSmartDeger") && Icerir(k, {u"E-Reçete Sorgu", u"E-Re&#231;ete Sorgu"}))
        return QStringLiteral("form1:textSmartDeger");
    if (var("form1:text3") && k.contains(QLatin1String("Rapor Sorgulama")))
        return QStringLiteral("form1:text3");
    if (var("form1:text4") && Icerir(k, {u"Reçete Sorgulama", u"Re&#231;ete Sorgulama"}))
        return QStringLiteral("form1:text4");
    if (Icerir(k, {u"Muayene Sorgulama", u"Müstehaklık Sorgu", u"Kullanım Süresi Dolmamış İlaç Sorgu"}))
        return QStringLiteral("form1:text2");
    return {};
}

} // namespace

// The page class of the screen: navigations are told to the screen before
// they happen and pop-ups open in another screen on the same profile.
// The page and its bridge belong to the view, so a kept view carries
// them to the next screen.
class TFSGKAktarim::TSayfa : public QWebEnginePage {
public:
    TSayfa(QWebEngineProfile *aProfil, QWebEngineView *aView) : QWebEnginePage(aProfil, aView)
    {
        // Medula's sale notification submits its page: the click carries the page as it was.
        Kopru = new TSayfaKoprusu(this, QStringList{QStringLiteral("form1:buttonSatisBildirimi")}, this);
    }
    TFSGKAktarim *Ekran = nullptr; // none while kept
    TSayfaKoprusu *Kopru;

protected:
    bool acceptNavigationRequest(const QUrl &aUrl, NavigationType aType, bool aIsMainFrame) override
    {
        // Told before the load begins, so the address check and the kind of navigation are in
        // place when the finished page is handled. Frames inside the page do not count, and the
        // answer is true for every address.
        if (aIsMainFrame && Ekran)
            Ekran->NavigasyonOncesi(aUrl, aType);
        return true;
    }
    QWebEnginePage *createWindow(WebWindowType) override
    {
        if (!Ekran)
            return nullptr;
        QWidget *yeni = Ekran->YeniPencere();
        // The engine loads the pop-up's content into the page returned here. The cast holds
        // because YeniPencere makes nothing but this class; a kept page has no screen and refuses
        // the pop-up with null.
        return static_cast<TFSGKAktarim *>(yeni)->Web()->page();
    }
};

// Without a profile the screen works on the run's own and may take over the kept browser; with
// one, as for a pop-up, it gets a new view. The view comes before the drivers, timers and bridge
// connections because they are bound to it or to its page. The prescription service is made at the
// end, before any page event can arrive.
TFSGKAktarim::TFSGKAktarim(QWidget *aOwner, QWebEngineProfile *aProfil)
    : TFRepoForm(aOwner), FProfil(aProfil ? aProfil : MedulaProfili()), FPipe(std::make_unique<TMedulaPipeClient>())
{
    setWindowTitle(QStringLiteral("SGK Tarayıcı"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    const auto dugme = [this](QHBoxLayout *aYer, const char *aAd, const QString &aBaslik) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QLatin1String(aAd));
        aYer->addWidget(b);
        return b;
    };
    QPushButton *geri = dugme(ust, "btnBack", QStringLiteral("Geri"));
    QPushButton *ileri = dugme(ust, "btnForward", QStringLiteral("İleri"));
    FIEAddress = new QLineEdit(this);
    FIEAddress->setObjectName(QStringLiteral("IEAddress"));
    FIEAddress->setReadOnly(true);
    ust->addWidget(FIEAddress, 1);
    QPushButton *yenile = dugme(ust, "btnRefresh", QStringLiteral("Yeniden Yükle"));
    QPushButton *anaSayfa = dugme(ust, "btnYenile", QStringLiteral("Yenile"));
    auto *lblTel = new QLabel(QStringLiteral("Hasta Tel."), this);
    ust->addWidget(lblTel);
    FedtHastaTel = new QLineEdit(this);
    FedtHastaTel->setObjectName(QStringLiteral("edtHastaTel"));
    // The backslashes make the bracket and the zero fixed characters, so the user types ten digits
    // into (0-___) ___-____. The first typed digit therefore stands at index 3, which
    // SayfaTamamlandi uses to tell a mobile number.
    FedtHastaTel->setInputMask(QStringLiteral("\\(\\0-999\\) 999-9999;_"));
    FedtHastaTel->setEnabled(false);
    lblTel->setBuddy(FedtHastaTel);
    ust->addWidget(FedtHastaTel);
    layout->addLayout(ust);

    auto *bilgi = new QHBoxLayout;
    FredtBilgi1 = new QTextEdit(this);
    FredtBilgi1->setObjectName(QStringLiteral("redtBilgi1"));
    FredtBilgi1->setReadOnly(true);
    FredtBilgi1->setStyleSheet(QStringLiteral("background:#dcebff;font-weight:bold;color:#f20000"));
    FredtBilgi1->setMaximumHeight(70);
    FredtBilgi2 = new QTextEdit(this);
    FredtBilgi2->setObjectName(QStringLiteral("redtBilgi2"));
    FredtBilgi2->setReadOnly(true);
    FredtBilgi2->setMaximumHeight(70);
    bilgi->addWidget(FredtBilgi1, 1);
    bilgi->addWidget(FredtBilgi2, 2);
    FchkFBBilgiGetir = new QCheckBox(QStringLiteral("Reçete No Eski Veride Ara"), this);
    FchkFBBilgiGetir->setObjectName(QStringLiteral("chkFBBilgiGetir"));
    FchkFBBilgiGetir->setEnabled(false);
    bilgi->addWidget(FchkFBBilgiGetir);
    FBilgiSatiri = bilgi;
    layout->addLayout(bilgi);

    TSayfa *sayfa = nullptr;
    if (!aProfil && BekleyenTarayici()) {
        // The browser the last screen left: its page starts again once this screen shows.
        FWeb = BekleyenTarayici();
        // Emptied at once, so that a second screen opened meanwhile cannot take the same view.
        BekleyenTarayici() = nullptr;
        FWeb->setParent(this);
        FWeb->show();
        sayfa = static_cast<TSayfa *>(FWeb->page());
        // Remembered until the first real page has loaded: IlkSayfayiAc then treats the blank page
        // as nothing to keep, and YuklemeBitti clears the history.
        FYenidenAcildi = true;
    } else {
        FWeb = new QWebEngineView(this);
        FWeb->setObjectName(QStringLiteral("EmbeddedWB"));
        sayfa = new TSayfa(FProfil, FWeb);
        FWeb->setPage(sayfa);
    }
    // From here on the page reports its navigations and pop-ups to this screen, whether it was
    // just made or taken over.
    sayfa->Ekran = this;
    layout->addWidget(FWeb, 1);
    FUrunPaneli = new TStokBilgiPaneliWidget(this);
    FUrunPaneli->setObjectName(QStringLiteral("pnlStokBilgi"));
    FUrunPaneli->hide();
    layout->addWidget(FUrunPaneli);
    connect(FUrunPaneli, &TStokBilgiPaneliWidget::Kapatildi, FUrunPaneli, &QWidget::hide);
    connect(FUrunPaneli, &TStokBilgiPaneliWidget::EsdegerSecildi, this,
            [this](int aStokId, const QString &aKutu) { EsdegeriSec(aStokId, aKutu); });
    // One shot at a time: EsdegerOnayiBekle starts it again as long as there is something to wait
    // for, so a slow page never meets two ticks at once.
    FtmrEsdeger = new QTimer(this);
    FtmrEsdeger->setObjectName(QStringLiteral("tmrEsdeger"));
    FtmrEsdeger->setSingleShot(true);
    FtmrEsdeger->setInterval(2000);
    connect(FtmrEsdeger, &QTimer::timeout, this, [this] { EsdegerOnayiBekle(); });
    FKopru = sayfa->Kopru;
    // The screen's own drivers: they end with it, whatever becomes of the view.
    FSurucu = new TPageDriver(FWeb, this);
    // The continuation's steps run beside the page handling of each load.
    FDevamSurucu = new TPageDriver(FWeb, this);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    FbtnKaydet = dugme(alt, "btnKaydet", QStringLiteral("F3 - Kaydet"));
    FbtnKaydetIts = dugme(alt, "btnKaydetItsIslemleri", QStringLiteral("F4 - Kaydet/ITS İşlemleri"));
    FbtnListYazSon = dugme(alt, "btnListYazSon", QStringLiteral("F6 - Listele/Sonlandır/Yazdır"));
    alt->addStretch();
    layout->addLayout(alt);

    BilgiDugmeleriniKur(layout);
    HastaSeciciniKur();

    // The page behind may belong to another patient, so the phone and the information of the page
    // being left are cleared along with the step back.
    connect(geri, &QPushButton::clicked, this, [this] {
        FWeb->back();
        FedtHastaTel->setEnabled(false);
        HastaTelefonunuTemizle();
        BilgiPaneliniAyarla();
    });
    connect(ileri, &QPushButton::clicked, this, [this] {
        FWeb->forward();
        FedtHastaTel->setEnabled(false);
        HastaTelefonunuTemizle();
        BilgiPaneliniAyarla();
    });
    connect(yenile, &QPushButton::clicked, FWeb, &QWebEngineView::reload);
    // Goes to the start page, while the button beside it reloads the current one. Without a usable
    // address the page stays, but the panel is still reset.
    connect(anaSayfa, &QPushButton::clicked, this, [this] {
        const QUrl url(MedulaAnaSayfaAdresi());
        if (url.isValid() && !url.host().isEmpty()) {
            FIEAddress->setText(url.toString());
            FWeb->load(url);
        }
        BilgiPaneliniAyarla();
    });
    // The lists are coloured while a page is being handled, so a reload is what makes a changed
    // tick take effect on the list in view.
    connect(FchkFBBilgiGetir, &QCheckBox::toggled, FWeb, &QWebEngineView::reload);
    connect(FWeb, &QWebEngineView::loadFinished, this, &TFSGKAktarim::YuklemeBitti);
    YuklemeBekcisiniKur();
    connect(FbtnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(TMedulaTusZinciri::tusKaydet); });
    connect(FbtnKaydetIts, &QPushButton::clicked, this, [this] { btnKaydetClick(TMedulaTusZinciri::tusKaydetIts); });
    connect(FbtnListYazSon, &QPushButton::clicked, this, [this] { btnKaydetClick(TMedulaTusZinciri::tusListeleSonlandir); });
    // The keys work while the page has the focus too.
    const auto kisayol = [this](int aTus, std::function<void()> aIs) {
        auto *k = new QShortcut(QKeySequence(aTus), this);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, std::move(aIs));
    };
    kisayol(Qt::Key_F3, [this] { btnKaydetClick(TMedulaTusZinciri::tusKaydet); });
    kisayol(Qt::Key_F4, [this] { btnKaydetClick(TMedulaTusZinciri::tusKaydetIts); });
    kisayol(Qt::Key_F6, [this] { btnKaydetClick(TMedulaTusZinciri::tusListeleSonlandir); });
    // A registered action takes the place of the built-in window for this key; the side panel's
    // button calls the built-in one directly.
    kisayol(Qt::Key_F7, [this] {
        if (*BorcIlacEylemi)
            (*BorcIlacEylemi)(*this);
        else
            BorcIlac();
    });
    kisayol(Qt::Key_F9, [this] { HastaTc(true); });
    connect(FKopru, &TSayfaKoprusu::TusBirakildi, this, &TFSGKAktarim::HastaAra);
    connect(FKopru, &TSayfaKoprusu::Yapistir, this, &TFSGKAktarim::Yapistir);
    connect(FKopru, &TSayfaKoprusu::Tiklandi, this, &TFSGKAktarim::Tiklandi);
    connect(FKopru, &TSayfaKoprusu::TiklandiGoruntu, this,
            [this](const QString &aId, const QString &, const QString &, const QString &, const QString &aGoruntu) {
                // This signal may come for other watched elements as well; the codes are
                // remembered only for the sale button and only on the data-matrix page.
                if (FActivePage != mstKarekod || !aId.contains(QLatin1String("form1:buttonSatisBildirimi")))
                    return;
                // Read from the snapshot taken at the click: the click submits the page, and a
                // reading started now could already meet the next one.
                const TSayfaGoruntusu sayfa = TSayfaGoruntusu::FromJson(aGoruntu.toUtf8());
                KarekodlariHafizayaEkle(DegerById(sayfa, QStringLiteral("form1:textarea1")));
            });
    ServisleriYenile();
    resize(1000, 700);
}

void TFSGKAktarim::BilgiDugmeleriniKur(QVBoxLayout *aYer)
{
    // The information sheet and the month's SGK invoice (the e-invoicing
    // pharmacy transfers it, the others use the e-archive portal).
    const auto dugme = [this](QHBoxLayout *aYer, const char *aAd, const QString &aBaslik) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QLatin1String(aAd));
        aYer->addWidget(b);
        return b;
    };
    auto *yan = new QHBoxLayout;
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    // The pharmacy's invoicing type decides which pair of buttons is made. The other pair does not
    // exist at all, so code that looks one of the four up by name has to expect null.
    const bool eFatura = pp && pp->EFaturaKullanimTipi != TEFaturaKullanimTipi(0);
    dugme(yan, "btnBilgiFisi", QStringLiteral("Bilgi Fişi"));
    dugme(yan, "btnBilgiEtiketi", QStringLiteral("Bilgi Etiketi"));
    yan->addStretch();
    if (eFatura) {
        dugme(yan, "btnFaturaAktar", QStringLiteral("Fatura Aktar"));
        dugme(yan, "btnEFaturaNumara", QStringLiteral("e-Fatura No"));
    } else {
        dugme(yan, "btnEBelge", QStringLiteral("e-Arşiv Portal"));
        dugme(yan, "btnEBelgeNo", QStringLiteral("e-Belge No"));
    }
    dugme(yan, "btnSorgulaYazdir", QStringLiteral("İlaç Sorgula Yazdır"));
    dugme(yan, "dxBarLargeButton1", QStringLiteral("İlaç Sorgu Yazdır"));
    dugme(yan, "btnGkkFaturaNo", QStringLiteral("Gkk No"));
    dugme(yan, "btnFaturaYazdir", QStringLiteral("Fatura Yazdır"));
    aYer->addLayout(yan);
    YanPaneliKur(aYer);
    // The list names both pairs and passes over the one that was not made. Capturing ad by value
    // is enough, since it points to a string literal that lives as long as the program.
    for (const char *ad : {"btnFaturaAktar", "btnEFaturaNumara", "btnEBelge", "btnEBelgeNo", "btnGkkFaturaNo", "btnFaturaYazdir"})
        if (QPushButton *b = YanDugme(QLatin1String(ad)))
            connect(b, &QPushButton::clicked, this, [this, ad] { FaturaDugmesi(QLatin1String(ad)); });
    connect(YanDugme(QStringLiteral("btnBilgiFisi")), &QPushButton::clicked, this, [this] { BilgiFisi(false); });
    connect(YanDugme(QStringLiteral("btnSorgulaYazdir")), &QPushButton::clicked, this, [this] { SorgulaYazdir(); });
    // The window behind this button belongs to another library; the button is of use only once
    // that window has been registered under its name.
    YanDugme(QStringLiteral("btnSorgulaYazdir"))->setEnabled(MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFIlacSorgulaYazdir")));
    connect(YanDugme(QStringLiteral("dxBarLargeButton1")), &QPushButton::clicked, this, [this] { IlacBitimListesi(); });
    YanDugme(QStringLiteral("dxBarLargeButton1"))->setEnabled(MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFRecIlacBitimListesi")));
    connect(YanDugme(QStringLiteral("btnBilgiEtiketi")), &QPushButton::clicked, this, [this] { BilgiFisi(true); });
    // Windows of other libraries: their buttons wait for the registration.
    YanDugme(QStringLiteral("btnFaturaYazdir"))->setEnabled(MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFFaturaYazdir")));
    if (QPushButton *b = YanDugme(QStringLiteral("btnEBelgeNo")))
        b->setEnabled(MedulaFaturaEylemleri::Kullanilabilir(QStringLiteral("TFEArsivPortalEx")));
    // Has to come after YanPaneliKur: the reset at its end switches these two buttons off, and in
    // the other order they would stay off however the report preview is set up.
    for (const char *ad : {"btnBilgiFisi", "btnBilgiEtiketi"})
        YanDugme(QLatin1String(ad))->setEnabled(PencereAraclari::RaporOnizlemeVar());

}

void TFSGKAktarim::HastaSeciciniKur()
{
    // The patient picker floats over the page.
    FpnlHasta = new QFrame(this);
    FpnlHasta->setObjectName(QStringLiteral("pnlHasta"));
    FpnlHasta->setFrameShape(QFrame::Box);
    FpnlHasta->setAutoFillBackground(true);
    auto *hl = new QVBoxLayout(FpnlHasta);
    hl->addWidget(new QLabel(QStringLiteral("Hasta ve Yakını Seçme"), FpnlHasta));
    FHastaTablosu = new QTableView(FpnlHasta);
    // The table owns the model, and HastaAra fills it anew for each search; the view keeps the
    // same model throughout.
    FHastaModeli = new THastaSecimModeli(FHastaTablosu);
    FHastaTablosu->setModel(FHastaModeli);
    FHastaTablosu->setObjectName(QStringLiteral("BrowseGridView"));
    FHastaTablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    FHastaTablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    FHastaTablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Thousands of rows for three digits: rows of one height, nothing measured.
    FHastaTablosu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FHastaTablosu->verticalHeader()->hide();
    hl->addWidget(FHastaTablosu);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), FpnlHasta);
    hl->addWidget(kapat);
    FpnlHasta->resize(420, 220);
    FpnlHasta->hide();
    connect(kapat, &QPushButton::clicked, FpnlHasta, &QWidget::hide);
    // Over the whole window while a continuation prescription is built.
    FpnlDevam = new QLabel(QStringLiteral("Reçete Oluşturuluyor. Lütfen Bekleyin"), this);
    FpnlDevam->setObjectName(QStringLiteral("pnlDevamRecetesiWaiting"));
    FpnlDevam->setAlignment(Qt::AlignCenter);
    FpnlDevam->setAutoFillBackground(true);
    FpnlDevam->setStyleSheet(QStringLiteral("background:rgba(255,255,255,220);font-size:18px;font-weight:bold"));
    FpnlDevam->hide();
    // Double click and Return end in the same handler. It checks the row itself, because Return
    // without a current row hands over -1.
    connect(FHastaTablosu, &QTableView::doubleClicked, this, [this](const QModelIndex &aHucre) { HastaSecildi(aHucre.row()); });
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), FHastaTablosu);
    // Limited to the table, so Return keeps its usual meaning in the page and in the other fields.
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { HastaSecildi(FHastaTablosu->currentIndex().row()); });
}

void TFSGKAktarim::YuklemeBekcisiniKur()
{
    // The watch over one load: started with the load, stopped by its end. A load that begins
    // meanwhile starts the time again, so the limit counts for the newest page and not for the sum
    // of several.
    FYuklemeBekcisi = new QTimer(this);
    FYuklemeBekcisi->setSingleShot(true);
    FYuklemeBekcisi->setInterval(60000);
    connect(FWeb, &QWebEngineView::loadStarted, FYuklemeBekcisi, qOverload<>(&QTimer::start));
    connect(FWeb, &QWebEngineView::loadFinished, FYuklemeBekcisi, &QTimer::stop);
    // Full progress is taken as an end too, so a page that has arrived is not stopped because its
    // final signal is still outstanding.
    connect(FWeb, &QWebEngineView::loadProgress, FYuklemeBekcisi, [this](int aYuzde) {
        if (aYuzde >= 100)
            FYuklemeBekcisi->stop();
    });
    connect(FYuklemeBekcisi, &QTimer::timeout, this, [this] {
        // Nothing of a page that never completed is read or saved.
        FWeb->stop();
        // The seconds are worked out from the timer and follow SetYuklemeSiniri: 60000 ms reads as
        // 60, and 1500 ms as 1,5 with the decimal comma of Turkish text.
        Bildir(QStringLiteral("Medula"),
               QStringLiteral("Medula sayfası %1 saniyede yüklenemedi, yükleme durduruldu. Bu sayfadaki işlem Kalmora'ya "
                              "aktarılmadı; sayfayı yenileyip tekrar deneyiniz.")
                   .arg(QString::number(FYuklemeBekcisi->interval() / 1000.0, 'g', 3).replace(u'.', u',')),
               TNotification::ErrorRgb, 150);
    });
}

TFSGKAktarim::~TFSGKAktarim()
{
    // The drivers end their chains while the view is still there.
    delete FSurucu;
    delete FDevamSurucu;
    // A screen inside the program's window leaves its browser there for the
    // next one (the run's profile only: a pop-up's view goes); anything else,
    // or a window on its way out, takes it along. The page goes before the
    // services it calls either way.
    QWidget *ust = parentWidget() ? parentWidget()->window() : nullptr;
    // Everything must hold for the view to stay: a visible program window around this screen, the
    // run's own profile, no other view kept yet and no shutdown under way. A pop-up has no parent
    // window and so takes its view along.
    if (ust && ust != this && ust->isVisible() && FProfil == MedulaProfili() && !BekleyenTarayici()
        && !QCoreApplication::closingDown()) {
        auto *sayfa = static_cast<TSayfa *>(FWeb->page());
        // Cleared before the page is stopped and sent to the blank address, as that is a
        // navigation too and would otherwise be told to a screen half taken down.
        sayfa->Ekran = nullptr;
        // Qt would cut these links at the very end of destruction, but stopping and reloading
        // below send signals earlier than that. The page, the bridge and the load watch are cut
        // off for the same reason.
        QObject::disconnect(FWeb, nullptr, this, nullptr);
        QObject::disconnect(FWeb, nullptr, FYuklemeBekcisi, nullptr);
        QObject::disconnect(sayfa, nullptr, this, nullptr);
        QObject::disconnect(FKopru, nullptr, this, nullptr);
        FWeb->stop();
        FWeb->hide();
        FWeb->setParent(ust);
        // The Medula page stops working while kept; the login stays in the profile.
        FWeb->setUrl(QUrl(QStringLiteral("about:blank")));
        BekleyenTarayici() = FWeb;
    } else {
        delete FWeb;
    }
}

TFSGKAktarim *TFSGKAktarim::MedulaKopyasindaAc(QWidget *aGizliAnaPencere)
{
    // The screen deletes itself when it is closed, so the returned pointer is for use and not for
    // keeping. Its end also closes the hidden main window, if one is given, so the copy does not
    // run on with nothing on screen.
    auto *f = new TFSGKAktarim;
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (aGizliAnaPencere)
        connect(f, &QObject::destroyed, aGizliAnaPencere, &QWidget::close);
    f->showMaximized();
    return f;
}

void TFSGKAktarim::SetYuklemeSiniri(int aMs)
{
    FYuklemeBekcisi->setInterval(aMs);
}

QString TFSGKAktarim::MedulaAdresi()
{
    // The pharmacy's own setting goes first and the computer's local setting fills in when it is
    // blank. Both may be blank; the callers then get an empty text and have to check it.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    QString adres = p ? p->MedulaWeb1.trimmed() : QString();
    if (adres.isEmpty())
        adres = Tools::LoadLocalSettingAsString(QStringLiteral("MedulaAdresi"), QString()).trimmed();
    return adres;
}

QString TFSGKAktarim::MedulaAnaSayfaAdresi()
{
    // A start page is optional; without one the login address serves for it.
    const QString adres = Tools::LoadLocalSettingAsString(QStringLiteral("MedulaAnaSayfaAdresi"), QString()).trimmed();
    return adres.isEmpty() ? MedulaAdresi() : adres;
}

void TFSGKAktarim::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    // A view that already has an address or is loading belongs to a pop-up and is left alone. A
    // taken-over view is excepted because it carries the blank page's address, which would look
    // like the same case.
    if (!FYenidenAcildi && (!FWeb->url().isEmpty() || FWeb->page()->isLoading()))
        return; // a pop-up: its page is already on its way
    // The page's work starts once the window is on screen.
    QTimer::singleShot(0, this, [this] { IlkSayfayiAc(); });
}

void TFSGKAktarim::IlkSayfayiAc()
{
    // A page asked for meanwhile goes first.
    const bool bos = FWeb->url().isEmpty() || FWeb->url() == QUrl(QStringLiteral("about:blank"));
    // For a taken-over view the loading state says nothing, as it may be the blank page itself
    // that is still on its way; that load is stopped below before the real address is opened.
    if (!bos || (!FYenidenAcildi && FWeb->page()->isLoading()))
        return;
    if (FYenidenAcildi)
        FWeb->stop();
    QString adres = MedulaAdresi();
    // A stored address that ends in the doubled text is brought back to the plain login page:
    // .../login.jspogin.jsp is opened as .../login.jsp.
    if (adres.contains(QLatin1String("login.jspogin.jsp")))
        adres.replace(QLatin1String("login.jspogin.jsp"), QLatin1String("login.jsp"));
    const QUrl url(adres, QUrl::StrictMode);
    // Text without a host, such as a lone word, is still a valid relative URL, hence the separate
    // host test. The user is told in the address line and no load is started.
    if (adres.isEmpty() || !url.isValid() || url.host().isEmpty()) {
        FIEAddress->setPlaceholderText(QStringLiteral("Medula adresi tanımlı değil; Eczane Tanımlarında Medula Web "
                                                      "adresini yazınız."));
        return;
    }
    FIEAddress->setText(url.toString());
    FWeb->load(url);
}

void TFSGKAktarim::resizeEvent(QResizeEvent *aEvent)
{
    TFRepoForm::resizeEvent(aEvent);
    // The picker lies over the page outside any layout, so nobody else moves it when the window
    // changes size.
    if (FpnlHasta->isVisible())
        FpnlHasta->move(FWeb->geometry().topLeft() + QPoint(350, 230));
}

QWidget *TFSGKAktarim::YeniPencere()
{
    // Owned by the application: closing it leaves this screen and the copy running.
    auto *f = new TFSGKAktarim(nullptr, FProfil);
    // The pop-up is made with this screen's profile, which shares the login and also makes sure of
    // a view of its own: without a profile the constructor could hand it the kept browser.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->FShown = true; // the opener's page loads into it
    f->resize(size());
    // The window's left edge (its frame), 50 px to the right of this one's.
    f->move(frameGeometry().left() + 50, frameGeometry().top());
    f->show();
    return f;
}

void TFSGKAktarim::ServisleriYenile()
{
    // A fresh object manager: nothing cached from earlier pages survives.
    receteService = std::make_unique<TReceteService>();
}

void TFSGKAktarim::HastaTelefonunuTemizle()
{
    FedtHastaTel->setText(QString());
}

bool TFSGKAktarim::PipeMesajGonder(ApplicationConsts::TMessageIdTypes aId, int aParam1, const QString &aData)
{
    // The result says whether the message went out. The callers in this file do not look at it, so
    // the work on the page goes on even when the main copy does not receive anything.
    return FPipe->Send(Tools::BuildMessagePacket(aId, aParam1, 0, aData));
}

void TFSGKAktarim::Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRenk, int aYukseklik)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRenk;
    n.TimeOut = 3;
    n.Height = aYukseklik;
    Tools::Interaction().Notify(n);
}

// ---- page events ---------------------------------------------------------------

void TFSGKAktarim::NavigasyonOncesi(const QUrl &aAdres, QWebEnginePage::NavigationType aTur)
{
    // Notes what the finished page will need: whether the address is a prescription page, and what
    // kind of navigation led there. SayfaTamamlandi uses the first to choose between full reading
    // and the phone field alone, the second to tell a reload from a new confirmation.
    const QString adres = aAdres.toString();
    EvaulateHTML = MedulaSayfasi::ReceteSayfasiAdresi(adres);
    if (adres.contains(QLatin1String("EndikasyonDisiIzinIslem.jsp")))
        isEndikasyonDisiIzin = true;
    FSonNavigasyon = aTur;
}

void TFSGKAktarim::YuklemeBitti(bool aOk)
{
    // The blank page's own end does not count as the first page; the flag stays until an address
    // of this screen has loaded.
    if (FYenidenAcildi && FWeb->url() != QUrl(QStringLiteral("about:blank"))) {
        // A kept browser's first page of this screen: nothing of the last screen's pages to go back to.
        FYenidenAcildi = false;
        FWeb->history()->clear();
    }
    // A failed load is not read, not counted and not announced through SayfaIslendi.
    if (!aOk)
        return;
    // One snapshot per completed page, then the page's handling in the same chain.
    auto sayfa = std::make_shared<TSayfaGoruntusu>();
    // Reading and handling are separate steps that run after this function has returned, so the
    // snapshot is held by a shared pointer that both steps own.
    TPageChain c;
    SayfaOkuyucu::Oku(c, [sayfa](const TSayfaGoruntusu &aSayfa) { *sayfa = aSayfa; });
    c.Do([this, sayfa](TPageChain &aSonra) {
        const TSayfaGoruntusu s = *sayfa;
        // What the page asks of it runs in this chain, right after the reading.
        SayfaTamamlandi(s, aSonra);
        // Added after the page's own scripts, so whoever listens to SayfaIslendi finds the added
        // columns and buttons already there.
        aSonra.Do([this](TPageChain &) {
            ++FIslenenSayfa;
            Q_EMIT SayfaIslendi();
        });
    });
    // A page that could not be read is counted and announced as well; a listener waiting for the
    // page would otherwise wait for good. Aborted chains are not written to the log.
    c.OnFailed([this](const TPageFailure &aHata) {
        if (!aHata.Aborted)
            qWarning("Medula sayfası okunamadı: %s", qPrintable(aHata.Message));
        ++FIslenenSayfa;
        Q_EMIT SayfaIslendi();
    });
    FSurucu->Start(std::move(c));
}

void TFSGKAktarim::SayfaTamamlandi(const TSayfaGoruntusu &aSayfa, TPageChain &sonra)
{
    // The central step for a loaded page. Scripts are only appended to sonra here and run in that
    // order after the method returns, so a script that fills a column has to be appended after the
    // one that makes it. The prescription is read before the retail total, the dose check and the
    // data-matrix table, because all three work on FReceteDto.
    const QString kaynak = Kaynak(aSayfa);
    const QString adres = aSayfa.Adres.isEmpty() ? FWeb->url().toString() : aSayfa.Adres;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The page's products, found by barcode once for all its uses (the
    // forward prices, the stock columns, the retail total).
    std::optional<TStokService> stoklar;
    QHash<QString, TStok *> urunler;
    // Does its work on the first call and returns at once on later ones; the existence of stoklar
    // is the mark. It is set before the query, so a failed query is not repeated and leaves
    // urunler empty. Pages that need no products cost no query.
    const auto urunleriBul = [&](const TSayfaGoruntusu &aS) {
        if (stoklar)
            return;
        stoklar.emplace();
        QStringList barkodlar = TStokBilgiPaneli::IlacBarkodlari(aS);
        for (const MedulaSayfasi::TStokSatiri &r : MedulaSayfasi::IlacTablosuSatirlari(aS))
            barkodlar << r.Barkod;
        // Both spellings are asked for, because the result is looked up by the very text that was
        // sent: a barcode with a trailing blank and the trimmed one are different keys.
        for (const TReceteIlacItemDto &i : std::as_const(FReceteDto.IlacItems))
            barkodlar << i.Barkod << i.Barkod.trimmed();
        barkodlar.removeAll(QString());
        barkodlar.removeDuplicates();
        try {
            urunler = stoklar->GetByBarkodlarWithFirst(barkodlar);
        } catch (const Exception &) {
            // each use reads what it needs again
        }
    };
    if (isEndikasyonDisiIzin) {
        // The page after an off-label permission is not processed.
        isEndikasyonDisiIzin = false;
        return;
    }
    // Kind and source stay valid until the next page and are what key and click handlers go by
    // between two loads.
    FActivePage = MedulaSayfasi::AktifSayfaBul(kaynak);
    FSonKaynak = kaynak;
    // The warning about a too long equivalent list is given once per page, so each new page may
    // give it again.
    FEsdegerUyarildi = false;
    FpnlHasta->hide();
    if (adres.contains(QLatin1String("login.jsp")))
        GirisiDoldur(aSayfa, sonra);
    FKimlikSayfasi = MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::KimlikSayfasi);

    // Set when the login form was filled: the first announcements page afterwards leads on to the
    // menu entry. The flag is used up by this, so a later visit to the announcements stays there.
    if (ERecetenoTikla && kaynak.contains(QLatin1String("Duyurular"))) {
        ERecetenoTikla = false;
        sonra.Run(SGKTools::SGKMenuListClickBetigi(QStringLiteral("form1:menuHtmlCommandExButton11")));
    }
    if (EsdegerOtoGetir && kaynak.contains(QLatin1String("tableExHastayaVerilenIlacList"))
        && kaynak.contains(QLatin1String("buttonEsdegerSecimTamam"))) {
        // The product chosen in the panel, ticked on Medula's equivalent list.
        EsdegerOtoGetir = false;
        EsdegerSec(aSayfa, sonra);
    }
    // The manual prescription page can show the same words; it is left out so that it does not
    // start the save sequence.
    const bool kaydedildi = FActivePage != mstManuelRecete && MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::Kaydedildi);
    const QString islemNo = SGKTools::HtmlMetni(SGKTools::GetTextValue(aSayfa, QStringLiteral("f:t13")));
    // The address is not that of a prescription page, yet its source may still carry a
    // confirmation. Then the phone box is opened for typing and nothing is read or saved.
    if (!EvaulateHTML) {
        if (kaydedildi && (kaynak.contains(QLatin1String("ReceteIslem.jsp")) || kaynak.contains(QLatin1String("ReceteIslem2.jsp")))) {
            FedtHastaTel->setEnabled(true);
            if (FedtHastaTel->text().trimmed().isEmpty() || FedtHastaTel->text() == kBosTelefon)
                HastaTelefonunuTemizle();
        }
    } else {
        const bool islemSayfasi = kaynak.contains(QLatin1String("ReceteIslem.jsp")) || kaynak.contains(QLatin1String("ReceteIslem2.jsp"));
        // Two rules in one line: where the pharmacy asks for phones, the box is open on the two
        // process pages only; otherwise it is open everywhere except at an address with
        // ReceteIslem2.jsp.
        FedtHastaTel->setEnabled(p && p->HastaTelGir ? islemSayfasi : !adres.contains(QLatin1String("ReceteIslem2.jsp")));
        const QString gosterilen = SGKTools::HtmlMetni(SGKTools::GetTextValue(aSayfa, QStringLiteral("f:text45")));
        if (MedulaSayfasi::OkumaKosulu(kaydedildi, gosterilen, islemNo, adres)) {
            ServisleriYenile();
            // Replaces the whole record. Values that do not come from the page, such as the user's
            // id and the typed phone, are therefore put in again below on each reading.
            FReceteDto = MedulaSayfasi::ReceteyiSayfadanAl(aSayfa, EsdegerList);
            urunleriBul(aSayfa);
            try {
                FUrunPaneli->IleriFiyatlariGoster(TStokBilgiPaneli::IleriFiyatlar(
                    *stoklar, urunler, TStokBilgiPaneli::IlacBarkodlari(aSayfa), QDateTime::currentDateTime()));
            } catch (const Exception &) {
                // the forward prices are an aid; the page goes on without them
            }
            if (const TKullanici *k = TAppManager::GetInstance().AktifKullanici())
                FReceteDto.UserID = k->Id();
            // A number typed into the box goes into one of two fields by its first digit, at index
            // 3 behind "(0-": (0-5.. is a mobile number and goes to HastaGSM, (0-2.. goes to
            // HastaTel. An untouched box leaves both as the page gave them.
            const QString tel = FedtHastaTel->text();
            if (!SGKTools::TcNoDuzenle(tel).isEmpty() && tel != kBosTelefon)
                (tel.size() > 3 && tel.at(3) == u'5' ? FReceteDto.HastaGSM : FReceteDto.HastaTel) = tel;
            // Besides adding columns this writes balance and shelf into FReceteDto, so it has to
            // run before a save takes the record.
            StokKolonlari(aSayfa, sonra, *stoklar, urunler);
            if (TRecete *yerel = FReceteDto.IslemNo.isEmpty() ? nullptr : receteService->GetReceteIDByIslemNo(FReceteDto.IslemNo, 0))
                KontrolDurumunuGoster(true, yerel->KontrolEdildi(), yerel->KontrolTarihi());
            // After a save the notes come from the saved prescription's patient; looking the
            // patient up here as well would only be done twice.
            if (!kaydedildi)
                HastaNotlariniGoster(FReceteDto.TCKimlikNo.isEmpty() ? nullptr : receteService->GetHastaByTCNo(FReceteDto.TCKimlikNo));
            if (kaydedildi) {
                // A reload (or history step) back onto the confirmation of a
                // prescription saved here already is no new confirmation.
                const bool tekrar = (FSonNavigasyon == QWebEnginePage::NavigationTypeReload
                                     || FSonNavigasyon == QWebEnginePage::NavigationTypeBackForward)
                    && FKaydedilenler.contains(FReceteDto.IslemNo);
                // A number gets into FKaydedilenler only when its save worked, so reloading the
                // confirmation after a failed save tries again.
                if (!tekrar)
                    KayitSirasi(sonra);
            }
        }
    }
    // What this screen adds to the page kinds and lists.
    if (FActivePage == mstIlacBilgileri) {
        // The forward prices' button and the drugs at the pharmacy's own prices.
        sonra.Run(SGKTools::ileriFiyatButonEkleBetigi());
        try {
            // On a page whose prescription was not read above, this is the first look-up and the
            // call that creates stoklar, which the next statement dereferences.
            urunleriBul(aSayfa);
            sonra.Run(SGKTools::PerakendeToplamSpanEkleBetigi(TStokBilgiPaneli::PerakendeToplamMetni(
                TStokBilgiPaneli::PerakendeToplamBedeli(*stoklar, urunler, FReceteDto.IlacItems, QDateTime::currentDateTime()))));
        } catch (const Exception &) {
            // the total is an aid; the page goes on without it
        }
    }
    if (FActivePage == mstEReceteSorgu) {
        sonra.Run(SGKTools::DevamRecetesiButonEkleBetigi());
        sonra.Run(SGKTools::DogalAfetRecetesiButonEkleBetigi());
    }
    if (p && p->IlacDozKontrol && kaynak.contains(QLatin1String("Rapor Bilgileri"))
        && Icerir(kaynak, {u"Rapor G&#246;rme", u"Rapor Görme"}))
        RaporDozKontrolu(aSayfa, sonra);
    // Asked on every page; it finds out by itself whether the page is one of the lists and adds
    // nothing if not.
    ListeyiRenklendir(aSayfa, sonra);
    if (FActivePage == mstKarekod)
        KarekodSayfasi(aSayfa, sonra);
    if (FActivePage == mstUts) {
        // The rows are copied from the page reader's type into the one the stock side works with,
        // so neither has to know the other.
        QList<MedulaSayfaEkleri::TUtsZorunluSatir> uts;
        for (const MedulaSayfasi::TUtsZorunluIlac &i : MedulaSayfasi::UtsZorunluIlaclar(aSayfa))
            uts << MedulaSayfaEkleri::TUtsZorunluSatir{i.Barkod, i.Adi};
        try {
            TStokService stoklar;
            MedulaSayfaEkleri::UtsZorunluIlaclariIsle(stoklar, uts, p && !p->UTSToken.trimmed().isEmpty());
        } catch (const std::exception &e) {
            Bildir(QStringLiteral("ÜTS İşlemleri"), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
        }
    }
    MedulaOlaylari(aSayfa);
    // Asked near the end, because MedulaOlaylari may just have told the chain that the sale went
    // through. The answer is the value of the button to press next, or empty when no key chain is
    // under way or it has nothing to press; the press loads the next page, which comes back here.
    const QString bas = FZincir.SayfaTamamlandi(IlkFormDegerleri(aSayfa), islemNo);
    if (!bas.isEmpty())
        sonra.Run(SGKTools::ButonClickByValueBetigi(bas, 1));
    FchkFBBilgiGetir->setEnabled(
        Icerir(kaynak, {u"Reçete Listesi Sorgulama", u"Re&#231;ete Listesi Sorgulama", u"Kullanılan İlaç Listesi",
                        u"Kullan&#305;lan &#304;la&#231; Listes", u"Kullanım Süresi Dolmamış İlaç Sorgu",
                        u"Kullan&#305;m S&#252;resi Dolmam&#305;&#351; &#304;la&#231; Sorgu"}));
    if (kaynak.contains(QStringLiteral("E-Reçete Sorgu")) || kaynak.contains(QLatin1String("E-Re&#231;ete Sorgu")))
        WebBrowserTools::FocusElementById(sonra, QStringLiteral("form1:textSmartDeger"));
    FIEAddress->setText(adres);
}

void TFSGKAktarim::StokKolonlari(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir, TStokService &stoklar,
                                 const QHash<QString, TStok *> &aUrunler)
{
    // Gives the drug table its stock columns: products missing from the page's look-up are added,
    // balances and shelves are fetched together, the results go into the rows and into FReceteDto,
    // and then the columns are made and filled.
    QList<MedulaSayfasi::TStokSatiri> satirlar = MedulaSayfasi::IlacTablosuSatirlari(aSayfa);
    if (satirlar.isEmpty())
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const bool rk = p && p->ReceteKontrolProgramiKullan;
    // Rows the page's look-up left out are looked up together.
    QHash<QString, TStok *> urunler = aUrunler;
    QStringList eksik;
    // With rows A, B and C and a look-up that knows A and B, only C is asked for.
    for (const auto &s : satirlar)
        if (!urunler.contains(s.Barkod))
            eksik << s.Barkod;
    eksik.removeAll(QString());
    if (!eksik.isEmpty())
        urunler.insert(stoklar.GetByBarkodlarWithFirst(eksik));
    // Their balances and shelves, each in one look-up; the shelf goes into the record too.
    QList<TStok *> bulunan;
    QList<int> idler;
    // Two barcodes can lead to the same product and a barcode can lead to none; each product's id
    // is taken once and nulls are left out before the joint queries.
    for (TStok *u : urunler)
        if (u && !idler.contains(u->Id()))
            bulunan << u, idler << u->Id();
    const QHash<int, double> bakiyeler = stoklar.GetBakiyeler(idler);
    stoklar.ObjectManager().LoadReferences(bulunan, QStringLiteral("Rafi"));
    // A row whose barcode has no product keeps its values as read. A product for which no balance
    // came back counts as zero.
    for (auto &s : satirlar)
        if (TStok *u = urunler.value(s.Barkod)) {
            s.Bakiye = bakiyeler.value(u->Id());
            // The same drug can stand in the prescription more than once, so the search does not
            // end at the first match.
            for (TReceteIlacItemDto &i : FReceteDto.IlacItems)
                if (i.Barkod == s.Barkod) {
                    i.Bakiye = s.Bakiye;
                    if (TStokRaf *raf = u->Rafi())
                        i.Rafi = raf->Aciklama();
                }
        }
    WebBrowserTools::ListeyeKolonEkle(aZincir, QStringLiteral("f:tbl1"), QStringLiteral("Barkod"), QStringLiteral("Mevcut"),
                                      QStringLiteral(":tdtext1"), QStringLiteral("checkbox7"));
    WebBrowserTools::ListeyeKolonEkle(aZincir, QStringLiteral("f:tbl1"), QStringLiteral("Barkod"), QStringLiteral("VD"),
                                      QStringLiteral(":tdimg1"), QStringLiteral("checkbox7"));
    if (rk)
        WebBrowserTools::ListeyeKolonEkle(aZincir, QStringLiteral("f:tbl1"), QStringLiteral("Barkod"), QStringLiteral("RK"),
                                          QStringLiteral(":tdimg2"), QStringLiteral("checkbox7"));
    // Comes behind the column steps, because its values go into the cells those steps create.
    aZincir.Run(MedulaSayfasi::StokKolonlariBetigi(satirlar, rk));
}

void TFSGKAktarim::ListeyiRenklendir(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir)
{
    namespace E = MedulaSayfaEkleri;
    const E::TListeTuru tur = E::ListeTuru(aSayfa.Kaynak);
    if (tur == E::ltYok)
        return;
    // A list without rows is left as Medula made it, with no added column.
    const QList<E::TListeSatiri> satirlar = E::ListeSatirlari(aSayfa, tur);
    if (satirlar.isEmpty())
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const bool renklendir = p && p->Renklendir;
    // The earlier program's data only where the user asked for it (the box is enabled on these lists).
    const bool eski = renklendir && tur != E::ltGunluk && FchkFBBilgiGetir && FchkFBBilgiGetir->isChecked();
    QHash<QString, E::TListeReceteBilgisi> bilgiler;
    // When the look-up fails nothing has been appended yet, so the page keeps its own appearance
    // and the failure goes to the log only.
    try {
        bilgiler = E::ListeReceteleriniBul(satirlar, eski);
    } catch (const std::exception &e) {
        qWarning("Medula listesi renklendirilemedi: %s", e.what());
        return;
    }
    const QString ad = E::ListeAdi(tur);
    // The used-drug list gets a date column, the other lists a check column and, at the end, row
    // numbers. The pharmacy's colour setting does not decide about the columns; it is handed on to
    // the colouring script.
    if (tur == E::ltKullanilanIlac)
        WebBrowserTools::ListeyeKolonEkle(aZincir, ad, QStringLiteral("Reçete No"), QStringLiteral("Rap. Reçete Giriş Tarihi"),
                                          QStringLiteral(":tdtext1"), QStringLiteral("rowAction2"));
    else
        WebBrowserTools::ListeyeKolonEkle(aZincir, ad, QStringLiteral("Reçete No"), QStringLiteral("Kont."),
                                          QStringLiteral(":tdtext1"), QStringLiteral("rowActionReceteSec"));
    aZincir.Run(E::ListeRenkBetigi(tur, satirlar, bilgiler, renklendir));
    if (tur != E::ltKullanilanIlac)
        WebBrowserTools::ListeyeSiraNoEkle(aZincir, ad, QStringLiteral("Reçete No"), QStringLiteral("S"),
                                           QStringLiteral(":tdsirano1"), QStringLiteral("rowActionReceteSec"));
}

void TFSGKAktarim::RaporDozKontrolu(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir)
{
    try {
        const QList<MedulaSayfaEkleri::TRaporSatiri> satirlar = MedulaSayfaEkleri::RaporSatirlari(aSayfa);
        // Emptied first, so that going from one report to the next does not pile up the
        // ingredients of both.
        FReceteDto.EtkenMaddeItems.clear();
        for (const auto &s : satirlar)
            FReceteDto.EtkenMaddeItems << s.Etkenler;
        TStokService stoklar;
        // The check itself knows nothing of the stock service; it asks for a barcode's code
        // through this callback, which may be called many times while the local service is alive.
        const QList<QPair<int, bool>> uyum = MedulaSayfaEkleri::RaporDozUyumu(
            FReceteDto, satirlar, [&stoklar](const QString &aBarkod, const QString &aKod) {
                return stoklar.GetStokSgkKodu(stoklar.GetByBarkodWithFirst(aBarkod), aKod);
            });
        if (!uyum.isEmpty())
            aZincir.Run(MedulaSayfaEkleri::RaporDozBetigi(uyum));
    } catch (const std::exception &) {
        // The check is an aid: an error ends it without a word.
    }
    // Stands behind the try block on purpose of order: the report window opens even when the check
    // has failed. It is not modal, so the page's chain is not held up by it.
    if (QPushButton *b = YanDugme(QStringLiteral("btnRaporlar")); b && b->isEnabled())
        b->click();
}

void TFSGKAktarim::KarekodSayfasi(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir)
{
    // The added table lists the prescription's drugs; if no prescription has been read, there is
    // nothing to list and the page stays as it is.
    if (FReceteDto.IlacItems.isEmpty())
        return;
    const QList<TReceteSeriNoItemDto> kodlar =
        MedulaSayfasi::KarekodListesiniAl(DegerById(aSayfa, QStringLiteral("form1:textarea1")), false);
    TStokService stoklar;
    // The counts are worked out from the codes already in the page's box. An empty answer from the
    // callback says that the barcode has no product, which is different from a product with a
    // balance of zero.
    MedulaSayfaEkleri::KarekodSayilariniHesapla(FReceteDto, kodlar, [&stoklar](const QString &aBarkod)
                                                -> std::optional<MedulaSayfaEkleri::TKarekodUrunu> {
        TStok *u = stoklar.GetByBarkodWithFirst(aBarkod);
        if (!u)
            return std::nullopt;
        // All ten barcodes go along, so that a pack can be recognised by another barcode of the
        // product than the one on the prescription.
        return MedulaSayfaEkleri::TKarekodUrunu{{u->Barkod1(), u->Barkod2(), u->Barkod3(), u->Barkod4(), u->Barkod5(), u->Barkod6(),
                                                 u->Barkod7(), u->Barkod8(), u->Barkod9(), u->Barkod10()},
                                                stoklar.GetBakiye(u)};
    });
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The table goes in before the buttons; both are built from FReceteDto after the counts have
    // been written into it.
    aZincir.Run(SGKTools::KarekodIslemleriTableEkleBetigi(FReceteDto, p && p->RafTakip));
    aZincir.Run(SGKTools::KarekodIslemleriButonEkleBetigi());
}

void TFSGKAktarim::GirisiDoldur(const TSayfaGoruntusu &aSayfa, TPageChain &c)
{
    // The account goes only into an https page of the configured Medula host.
    if (!TPortalGuvenligi::KimlikBilgisiVerilebilir(FWeb->url(), MedulaAdresi()))
        return;
    // After Medula has refused the login, the same name and password are not put in again; the
    // user can type others.
    if (Icerir(aSayfa.Kaynak, {u"Kullanıcı adı veya şifre hatalı", u"Kullan&#305;c&#305; ad&#305; veya &#351;ifre hatal&#305;"}))
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return;
    // Makes the first announcements page after the login lead on to the prescription menu.
    ERecetenoTikla = true;
    if (!p->EID.trimmed().isEmpty())
        c.Run(SGKTools::AlanDoldurBetigi(QStringLiteral("j_username"), p->EID.trimmed()));
    // The password is filled only where the pharmacy chose so, and as it is stored: unlike the
    // user name it is not trimmed, because a blank can be part of it.
    if (p->SifreGetir && !p->EPassword.isEmpty())
        c.Run(SGKTools::AlanDoldurBetigi(QStringLiteral("j_password"), p->EPassword));
}

// ---- the save sequence ----------------------------------------------------------

void TFSGKAktarim::KayitSirasi(TPageChain &aZincir)
{
    Q_UNUSED(aZincir);
    // The order of a save: ask for a phone, ask for the distribution type, have the main copy
    // close its prescription, save, then show and reopen. The questions come first because their
    // answers go into what is saved. The windows are modal, so the page's chain waits while they
    // are open.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Asked only where the pharmacy wants phones, none was typed and the window is registered;
    // otherwise the save goes on with the numbers already known.
    if (p && p->HastaTelGir && FedtHastaTel->text().trimmed() == kBosTelefon.trimmed()
        && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFHastaBilgi"))) {
        const auto sonuc = TFRepoInput::Execute(QStringLiteral("TFHastaBilgi"), this, true);
        if (sonuc && sonuc->Result() == 1) {
            const QString gsm = sonuc->GetValue(QStringLiteral("Gsm")).toString();
            const QString tel = sonuc->GetValue(QStringLiteral("Tel")).toString();
            if (!gsm.isEmpty())
                FReceteDto.HastaGSM = gsm;
            if (!tel.isEmpty())
                FReceteDto.HastaTel = tel;
            // The mobile number is shown when both were given.
            FedtHastaTel->setText(gsm.isEmpty() ? tel : gsm);
        }
    }
    const bool tevzi = TMedulaReceteKaydi::TevziyeGider(FReceteDto, p);
    // -1 stands for "no type chosen". A cancelled window does not stop the save; this value then
    // goes along with the selection.
    int tevziTip = -1;
    bool odaOnay = false;
    QString firma;
    if (tevzi) {
        // The service is lent to the window as an address and lives in this block; the window is
        // modal, so it has been left before the service goes.
        TTevziTipService tipler;
        const auto sonuc = TFRepoInput::Execute(
            QStringLiteral("TFTevziTipSec"), this, true,
            {{QStringLiteral("TevziServicePointer"), QVariant::fromValue(quintptr(&tipler))},
             {QStringLiteral("OdaOnayliDokum"), true}});
        if (sonuc && sonuc->Result() == 1) {
            tevziTip = sonuc->GetValue(QStringLiteral("TevziTipID"), -1).toInt();
            firma = sonuc->GetValue(QStringLiteral("TevziFirma")).toString();
            odaOnay = sonuc->GetValue(QStringLiteral("OdaOnayDokumAl")).toBool();
        }
    }
    // The main copy closes the prescription it has open.
    PipeMesajGonder(ApplicationConsts::midCloseRecete, 0);
    std::optional<TMedulaReceteKaydi::TTevziSecimi> secim;
    // An empty selection means that the prescription does not take part in the distribution at
    // all, which is not the same as taking part with no type chosen.
    if (tevzi)
        secim = TMedulaReceteKaydi::TTevziSecimi{tevziTip, odaOnay, firma};
    TMedulaReceteKaydi kayit(*receteService);
    const TMedulaReceteKaydi::TSonuc sonuc = kayit.Kaydet(FReceteDto, StokTanimlama::StokTanimla(), secim);
    // No record means that the save failed. The process number is not noted in that case, so the
    // confirmation page can be handled again; the user hears the reason if there is one.
    if (!sonuc.Recete) {
        if (!sonuc.Hata.isEmpty())
            Bildir(QStringLiteral("Reçete Aktarılamadı!"), sonuc.Hata, TNotification::ErrorRgb, 150);
        return;
    }
    TRecete *r = sonuc.Recete;
    FKaydedilenler << FReceteDto.IslemNo;
    FKaydedilenId = r->Id();
    // Printing is an action that may or may not be registered, so it is tested before the call.
    if (sonuc.OdaOnayDokumu && *OdaOnayDokumuYazdir)
        (*OdaOnayDokumuYazdir)(this, *r);
    KayitSonrasiBilgiGoster(*r);
    try {
        TStokService stoklar;
        // Set before the save is announced, since the announcement is what may open the
        // suggestions by itself.
        FOneriDugmeleri->OtomatikAc = !(p && p->VademecumOneriManuel);
        FOneriDugmeleri->ReceteKaydedildi(FReceteDto, stoklar);
    } catch (const std::exception &) {
        // the suggestions are an aid; the save stands without them
    }
    // The main copy is asked to show the saved prescription only if the pharmacy wants that; it
    // had to close the old state before the save.
    if (p && p->AktarilaniAc)
        PipeMesajGonder(ApplicationConsts::midLoadRecete, FKaydedilenId);
}

void TFSGKAktarim::KayitSonrasiBilgiGoster(TRecete &aRecete)
{
    // A prescription just saved starts as "not checked", so the control button is shown in that
    // state without a time.
    FYanPanel->KayitDugmeleriniAc();
    KontrolDurumunuGoster(true, false);
    HastaNotlariniGoster(aRecete.Hasta());
    // The helper is made for this one call on the same service that aRecete came from.
    const TMedulaReceteKaydi::TKayitBilgisi b = TMedulaReceteKaydi(*receteService).KayitSonrasiBilgi(aRecete);
    FredtBilgi1->setPlainText(b.Bilgi1.join(u'\n'));
    FredtBilgi2->setPlainText(b.Bilgi2.join(u'\n'));
    Bildir(QStringLiteral("Reçete Aktarıldı"), b.Bildirim.join(u'\n'), TNotification::SuccessRgb, 150);
}

// ---- what Medula reports afterwards ----------------------------------------------

void TFSGKAktarim::MedulaOlaylari(const TSayfaGoruntusu &aSayfa)
{
    // Three reports are told apart: deleted, sold or sale cancelled, closed or closing cancelled.
    // The first that matches ends the method. A cancellation is tested only if the plain report
    // did not match. In all three the main copy closes its prescription before the record changes.
    const QString &kaynak = aSayfa.Kaynak;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const bool itsAc = p && p->Medula_ITSAc;
    if (MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::Silindi) && !FWeb->url().toString().contains(QLatin1String("ManuelReceteIslem.jsp"))) {
        PipeMesajGonder(ApplicationConsts::midCloseRecete, 0);
        QString neden;
        // The number comes from the page with the last one read as a help. If none can be settled,
        // neden tells the user why and nothing is deleted.
        const std::optional<QString> no = MedulaSayfasi::SilinenIslemNo(kaynak, FReceteDto.IslemNo, neden);
        if (!no) {
            Bildir(QStringLiteral("İTS Bildirimi"), neden, TNotification::WarningRgb);
            return;
        }
        // A fresh service, so the prescription is looked for in the database and not among objects
        // loaded for earlier pages.
        ServisleriYenile();
        bool silindi = false;
        QString hata;
        try {
            // The service answers "none left" also for a number never saved: that is "not found".
            silindi = receteService->GetReceteIDByIslemNo(*no, 0) && receteService->DeleteReceteByIslemNo(*no, nullptr);
        } catch (const std::exception &e) {
            hata = QString::fromUtf8(e.what());
        }
        if (silindi) {
            // The distribution entry is removed only after the prescription itself is gone, and
            // only under the rule that put it there when it was saved.
            if (TMedulaReceteKaydi::TevziyeGider(FReceteDto, p))
                TMedulaReceteKaydi(*receteService).TevzidenSil(*no);
            Bildir(QStringLiteral("İTS Bildirimi"), QStringLiteral("Reçete  Silindi!"), TNotification::SuccessRgb);
        } else {
            Bildir(QStringLiteral("İTS Bildirimi"), hata.isEmpty() ? QStringLiteral("Reçete  Bulunamadı!") : hata,
                   TNotification::ErrorRgb);
        }
        return;
    }
    const bool satis = MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::Satis);
    const bool satisIptal = !satis && MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::SatisIptal);
    if (satis || satisIptal) {
        PipeMesajGonder(ApplicationConsts::midCloseRecete, 0);
        ServisleriYenile();
        // Has to be set before SaveReceteSeri: the same call serves the notification and its
        // cancellation, and the record tells it which one is meant.
        FReceteDto.ReceteAktarIslemTipi = satis ? raitItsbildirim : raitItsIptal;
        // Lets a key chain waiting for the sale go on; SayfaTamamlandi asks it for the next button
        // right after this method.
        if (satis)
            FZincir.SatisBildirildi();
        const QList<TReceteSeriNoItemDto> seriler =
            MedulaSayfasi::KarekodListesiniAl(DegerById(aSayfa, QStringLiteral("form1:textarea1")), satis);
        QString mesaj;
        TRecete *r = nullptr;
        try {
            // A failure comes as an exception and ends here, while mesaj carries a remark about a
            // save that did go through; the success message then follows it.
            r = receteService->SaveReceteSeri(FReceteDto, seriler, mesaj);
        } catch (const std::exception &e) {
            Bildir(QStringLiteral("Seri Bilgileri"), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
            return;
        }
        if (!mesaj.isEmpty())
            Bildir(QStringLiteral("Bildirim"), mesaj, TNotification::WarningRgb);
        Bildir(QStringLiteral("Seri Bilgileri"),
               satis ? QStringLiteral("Seri Bilgileri Çekildi!!") : QStringLiteral("Seri Bilgileri İptali Yapıldı!"),
               TNotification::SuccessRgb);
        // Reopening needs the pharmacy's setting and a record with a real id; the main copy would
        // have nothing to load otherwise.
        if (itsAc && r && r->Id() >= 1)
            PipeMesajGonder(ApplicationConsts::midLoadRecete, r->Id());
        return;
    }
    const bool cekildi = MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::Cekildi);
    const bool cekildiIptal = !cekildi && MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam::CekildiIptal);
    if (cekildi || cekildiIptal) {
        PipeMesajGonder(ApplicationConsts::midCloseRecete, 0);
        // Closing and its cancellation go through one call as well, told apart by this value.
        FReceteDto.ReceteAktarIslemTipi = cekildi ? raitKKSonlandir : raitKKSonlandirIptal;
        TRecete *r = nullptr;
        try {
            r = receteService->UpdateKarekodSonlandir(FReceteDto);
        } catch (const std::exception &e) {
            Bildir(QString(), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
            return;
        }
        // Without a record nothing was changed here and nothing is announced, as when the
        // prescription was never saved on this side.
        if (r && r->Id() >= 1) {
            Bildir(QString(), r->Hasta() ? r->Hasta()->AdiSoyadi() : QString(), TNotification::SuccessRgb);
            if (itsAc)
                PipeMesajGonder(ApplicationConsts::midLoadRecete, r->Id());
        }
    }
}

// ---- keys ----------------------------------------------------------------------

void TFSGKAktarim::btnKaydetClick(TMedulaTusZinciri::TTus aTus)
{
    // The buttons of the page as it is now.
    auto sayfa = std::make_shared<TSayfaGoruntusu>();
    // Presses only the first button of the key's sequence. The following ones come from
    // SayfaTamamlandi, one per loaded page, as FZincir names them.
    TPageChain c;
    SayfaOkuyucu::Oku(c, [sayfa](const TSayfaGoruntusu &aSayfa) { *sayfa = aSayfa; });
    c.Do([this, sayfa, aTus](TPageChain &aSonra) {
        const QString islemNo = SGKTools::HtmlMetni(SGKTools::GetTextValue(*sayfa, QStringLiteral("f:t13")));
        // The number shown on the page goes first; on a page without one the last prescription
        // read stands in, so the chain can still tell which prescription it is working for.
        const QString bas = FZincir.Basla(aTus, IlkFormDegerleri(*sayfa), islemNo.isEmpty() ? FReceteDto.IslemNo : islemNo);
        if (!bas.isEmpty())
            aSonra.Run(SGKTools::ButonClickByValueBetigi(bas, 1));
    });
    FSurucu->Start(std::move(c));
}


// ---- the bridge's events ----------------------------------------------------------

void TFSGKAktarim::HastaAra(const QString &aId, const QString &aDeger)
{
    // Key releases arrive from any page, but patients are looked for only where Medula asks for an
    // identity number.
    if (!FKimlikSayfasi)
        return;
    const QString id = aId;
    // Typing in another field closes the picker, so it does not stay over the page for a field the
    // user has left.
    const bool alan = id == QLatin1String("f:t18") || id == QLatin1String("f:text37") || id == QLatin1String("form1:textSmartDeger")
        || id == QLatin1String("form1:text2") || id == QLatin1String("form1:text3") || id == QLatin1String("form1:text4");
    if (!alan) {
        FpnlHasta->hide();
        return;
    }
    const QString rakamlar = SGKTools::TcNoDuzenle(aDeger);
    // From three to ten digits there is something to search for. Fewer would match far too many
    // patients, and with the eleventh digit the identity number is complete: "12" hides the
    // picker, "123" opens it.
    if (rakamlar.size() < 3 || rakamlar.size() > 10) {
        FpnlHasta->hide();
        return;
    }
    QList<TSGKHastaSecDto> bulunan;
    // The patients of SearchByTCNoGetAll, the first page now and the others as the picker is scrolled.
    const auto sayfa = [this, rakamlar](int aBaslangic, int aAdet) {
        // Goes through this screen to whatever service is current when the page is asked for, so
        // scrolling still works after a page load has replaced the service.
        return HastaSecimSorgusu::Satirlar(receteService->ObjectManager(), rakamlar, aBaslangic, aAdet);
    };
    try {
        bulunan = sayfa(0, THastaSecimModeli::kSayfa);
    } catch (const std::exception &e) {
        Bildir(QStringLiteral("Hasta Arama"), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
        return;
    }
    // Kept for HastaSecildi, which runs later and has to know the field that started the search.
    FHastaAlani = id;
    FHastaModeli->Doldur(std::move(bulunan), sayfa);
    // The first row is chosen so that the picker has a selection as soon as it appears.
    if (FHastaModeli->rowCount() > 0)
        FHastaTablosu->selectRow(0);
    // The picker is placed by fixed distances from the view's corner: further left for f:t18 than
    // for the other fields.
    FpnlHasta->move(FWeb->geometry().topLeft() + QPoint(id == QLatin1String("f:t18") ? 75 : 350, 230));
    FpnlHasta->show();
    FpnlHasta->raise();
}

void TFSGKAktarim::HastaSecildi(int aSatir)
{
    // -1 arrives when Return is pressed in a table without a current row.
    if (aSatir < 0 || aSatir >= FHastaModeli->rowCount())
        return;
    const QString tc = FHastaModeli->Satir(aSatir).TcKimlikNo;
    FpnlHasta->hide();
    if (tc.isEmpty())
        return;
    // Without a remembered field the number goes into f:t18; otherwise it goes back to the field
    // in which the search was typed.
    const QString alan = FHastaAlani == QLatin1String("f:text37") ? FHastaAlani
        : FHastaAlani.isEmpty()                                   ? QStringLiteral("f:t18")
                                                                  : FHastaAlani;
    TPageChain c;
    WebBrowserTools::SetElementValueById(c, alan, tc);
    FSurucu->Start(std::move(c));
    // The keyboard returns to the page, where the user was typing before the picker took over.
    FWeb->setFocus();
}

void TFSGKAktarim::Yapistir(const QString &aOdakId)
{
    // The data-matrix box collects many codes; writing the clipboard over its whole content would
    // lose the ones already in it.
    if (FActivePage == mstKarekod || aOdakId.isEmpty())
        return;
    // The page's own paste already ran; the field gets the clipboard's text
    // whole on the pages and fields that take an identity or a number.
    const auto sayfa = std::make_shared<TSayfaGoruntusu>();
    TPageChain c;
    SayfaOkuyucu::Oku(c, [sayfa](const TSayfaGoruntusu &aSayfa) { *sayfa = aSayfa; });
    c.Do([this, sayfa, aOdakId](TPageChain &aSonra) {
        const QString &k = sayfa->Kaynak;
        const auto var = [&k](std::initializer_list<const char16_t *> m) { return Icerir(k, m); };
        const QString &f = aOdakId;
        // Page and field have to fit together, since the same ids occur on different Medula pages:
        // form1:text2 counts on the three query pages named here and is left alone elsewhere.
        const bool uygun = (var({u"E-Reçete Sorgu", u"E-Re&#231;ete Sorgu"}) && f == QLatin1String("form1:textSmartDeger"))
            || (var({u"İlaç Bilgileri", u"&#304;la&#231; Bilgileri"}) && (f == QLatin1String("f:t18") || f == QLatin1String("f:text37")))
            || (k.contains(QLatin1String("form1:text3")) && k.contains(QLatin1String("Rapor Sorgulama")) && f == QLatin1String("form1:text3"))
            || (k.contains(QLatin1String("form1:text4")) && var({u"Reçete Sorgulama", u"Re&#231;ete Sorgulama"})
                && f == QLatin1String("form1:text4"))
            || (var({u"Muayene Sorgulama", u"Müstehaklık Sorgu", u"Kullanım Süresi Dolmamış İlaç Sorgu"})
                && f == QLatin1String("form1:text2"))
            || (FActivePage == mstIlacIslemleri && f == QLatin1String("form1:text5"));
        if (uygun)
            WebBrowserTools::SetElementValueById(aSonra, f, QApplication::clipboard()->text().trimmed());
    });
    FSurucu->Start(std::move(c));
}

void TFSGKAktarim::Tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd)
{
    Q_UNUSED(aMetin);
    Q_UNUSED(aSinif);
    // Sends a click on by its id. Elements that need no reading are dealt with first and return;
    // what is left at the end needs the page's present content. For the added row buttons the
    // element's name carries the barcode.
    if (aId.contains(QLatin1String("f:buttonReceteTeshis")))
        return;
    if (aId.contains(QLatin1String("norvik_rk_button_"))) {
        ReceteKontrolProgramina(aAd);
        return;
    }
    if (aId.contains(QLatin1String("norvik_vademecum_rk_button_")) && !aAd.trimmed().isEmpty()) {
        // Its windows and the service's wait are modal: out of the bridge's call.
        QTimer::singleShot(0, this, [this, barkod = aAd.trimmed()] { IlacRaporu(barkod); });
        return;
    }
    if (FActivePage == mstIlacBilgileri && aId.contains(QLatin1String("f:buttonDoktorArama")))
        DoktorAraTiklandi = true;
    if (aId == QLatin1String("f:NorvikileriFiyat")) {
        // The forward-price list of the page's drugs, read when the page was.
        FUrunPaneli->show();
        return;
    }
    // The continuation and the disaster prescription are built by the same code; the flag tells
    // which of the two buttons was pressed.
    if (FActivePage == mstEReceteSorgu
        && (aId.contains(QLatin1String("form1:NorvikDevamRecetesi")) || aId.contains(QLatin1String("form1:NorvikDogalAfetRecetesi")))) {
        DevamRecetesiTiklandi(aId.contains(QLatin1String("form1:NorvikDogalAfetRecetesi")));
        return;
    }
    // A drug name cell of the prescription page: the product panel.
    static const QRegularExpression ilacAdi(QStringLiteral("^f:tbl1:\\d+:t6$"));
    // Anchored at both ends: f:tbl1:3:t6 is a drug name cell, while f:tbl1:3:t60 is not. The
    // expression is compiled once and kept for later clicks.
    if (ilacAdi.match(aId).hasMatch()) {
        UrunPaneliniGoster(aId);
        return;
    }
    {
        // Judged by the source from the last load, which costs nothing, so that clicks on other
        // pages do not cause a reading. SayfaTiklandi judges again by the fresh snapshot and has
        // the final word.
        const QString &k = FSonKaynak;
        const bool kimlik = k.contains(QLatin1String("f:t18")) || k.contains(QLatin1String("f:text5"))
            || Icerir(k, {u"Kullanım Süresi Dolmamış İlaç Sorgu", u"Kullan&#305;m S&#252;resi Dolmam&#305;&#351; &#304;la&#231; Sorgu"});
        const bool esdeger = k.contains(QLatin1String("tableExRecetedeYazilanIlacList")) && k.contains(QLatin1String("buttonEsdegerSecimTamam"));
        const bool karekod = FActivePage == mstKarekod
            && (aId.contains(QLatin1String("form1:NorvikKarekodHafizasi")) || aId.contains(QLatin1String("ts2")));
        if (kimlik || esdeger || karekod)
            SayfaIle([this, aId](const TSayfaGoruntusu &aSayfa) { SayfaTiklandi(aId, aSayfa); });
    }
}

void TFSGKAktarim::UrunPaneliniGoster(const QString &aHucreId)
{
    // A chain of the screen under way (a key chain, a save) goes first.
    if (FSurucu->IsRunning())
        return;
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this, aHucreId](const TSayfaGoruntusu &aSayfa) {
        // The row is read from the page first and then completed from the stock; the panel is
        // filled before it is shown, so it does not flash the product of an earlier click.
        TStokBilgi b = TStokBilgiPaneli::SatiriOku(aSayfa, aHucreId);
        TStokService stoklar;
        TStokBilgiPaneli::Doldur(stoklar, b, QDateTime::currentDateTime());
        FUrunPaneli->UrunleriGoster(b);
        FUrunPaneli->show();
    });
    FSurucu->Start(std::move(c));
}

QPushButton *TFSGKAktarim::YanDugme(const QString &aAd) const
{
    // The search goes through all levels below this window, so it finds the side panel's buttons
    // too. Null is a normal answer for the invoice buttons of the other invoicing type.
    return findChild<QPushButton *>(aAd);
}

void TFSGKAktarim::SayfaIle(std::function<void(const TSayfaGoruntusu &aSayfa)> aIs)
{
    // While a chain runs the request is dropped, not queued: the user has to press again. aIs runs
    // as a step of the reading chain, which is why several callers put off modal windows and
    // further readings with a zero timer until that chain is over.
    if (FSurucu->IsRunning())
        return;
    TPageChain c;
    SayfaOkuyucu::Oku(c, std::move(aIs));
    FSurucu->Start(std::move(c));
}

void TFSGKAktarim::FaturaDugmesi(const QString &aAd)
{
    SayfaIle([this, aAd](const TSayfaGoruntusu &aSayfa) {
        namespace E = MedulaFaturaEylemleri;
        // The three number buttons are served before the page test, since their functions get the
        // snapshot and judge it themselves.
        if (aAd == QLatin1String("btnEFaturaNumara") || aAd == QLatin1String("btnGkkFaturaNo")) {
            E::EFaturaNumarasi(this, aSayfa, QDate::currentDate(), aAd == QLatin1String("btnGkkFaturaNo"));
            return;
        }
        if (aAd == QLatin1String("btnEBelgeNo")) {
            E::EBelgeNo(this, aSayfa);
            return;
        }
        // The rest acts on Medula's invoice detail page only.
        if (!E::FaturaDetaySayfasi(aSayfa))
            return;
        TFaturaUstBilgiDto ust;
        TFaturaBilgiDto bilgi;
        // Fills both records from the page: the upper data and the invoice's own. The three
        // actions below differ only in what they do with them.
        MedulaSayfasi::FaturaBilgileriniAl(aSayfa, ust, bilgi);
        if (aAd == QLatin1String("btnFaturaAktar"))
            E::FaturaAktar(bilgi, ust);
        else if (aAd == QLatin1String("btnEBelge"))
            E::EArsivPortal(this, bilgi, ust);
        else if (aAd == QLatin1String("btnFaturaYazdir"))
            E::FaturaYazdir(this, bilgi, ust);
    });
}

void TFSGKAktarim::SorgulaYazdir()
{
    SayfaIle([this](const TSayfaGoruntusu &aSayfa) {
        // Medula's used-drug page only.
        if (!aSayfa.Kaynak.contains(QStringLiteral("Kullanılan İlaç Listesi")))
            return;
        // The remembered number is handed in and replaced by the answer, so the page before this
        // one can still supply the patient.
        IlacBitimTc = TIlacSorgu::HatirlananTc(aSayfa, IlacBitimTc);
        const QString adi = TIlacSorgu::HastaAdi(aSayfa);
        QString gsm;
        // The phone is an extra: with no number or no such patient the window opens with an empty
        // one.
        if (!IlacBitimTc.isEmpty())
            if (const THasta *h = receteService ? receteService->GetHastaByTCNo(IlacBitimTc) : nullptr)
                gsm = h->Gsm();
        const QList<TSGKIlacSorgulaYazdirDto> satirlar = TIlacSorgu::SorgulaYazdirSatirlari(aSayfa);
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFIlacSorgulaYazdir"), this,
            {{QStringLiteral("SatirlarPointer"), QVariant::fromValue(quintptr(&satirlar))},
             {QStringLiteral("TcNo"), IlacBitimTc},
             {QStringLiteral("HastaAdi"), adi},
             {QStringLiteral("Gsm"), gsm}});
        if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
            w.release();
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskNormal);
        }
    });
}

void TFSGKAktarim::IlacBitimListesi()
{
    SayfaIle([this](const TSayfaGoruntusu &aSayfa) {
        const std::optional<QList<TIlacBitimListesiDto>> satirlar = TIlacSorgu::IlacBitimSatirlari(aSayfa);
        // No value means that the page holds no such list. An empty list is a different answer and
        // still opens the window.
        if (!satirlar)
            return;
        QString adi;
        // Only the used-drug page names a patient; from the other lists the window gets an empty
        // name and the number remembered last.
        if (TIlacSorgu::KullanilanIlacSayfasi(aSayfa)) {
            IlacBitimTc = TIlacSorgu::HatirlananTc(aSayfa, IlacBitimTc);
            adi = TIlacSorgu::HastaAdi(aSayfa);
        }
        // Modal: it opens once this page step is over.
        QTimer::singleShot(0, this, [this, liste = *satirlar, adi] {
            // The list was copied into this callback and lives in it until the modal window has
            // closed, so its address holds for the window.
            std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
                QStringLiteral("TFRecIlacBitimListesi"), this,
                {{QStringLiteral("IlacAktarimListPointer"), QVariant::fromValue(quintptr(&liste))},
                 {QStringLiteral("TcNo"), IlacBitimTc},
                 {QStringLiteral("HastaAdi"), adi}});
            if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
                w.release();
                TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskModal);
            }
        });
    });
}

void TFSGKAktarim::BilgiFisi(bool aEtiket)
{
    if (FReceteDto.IlacItems.isEmpty())
        return;
    const QString ad = aEtiket ? QStringLiteral("Bilgi Etiketi") : QStringLiteral("Bilgi Fişi");
    // The label needs the prescription alone; the sheet also gets the pharmacy's own data as a
    // second set. Which design is opened follows the same choice.
    QList<TRaporVeriSeti> setler{TMedulaYanIslemleri::BilgiFisiVeriSeti(FReceteDto, ad)};
    if (!aEtiket)
        setler << RaporVeriSetleri::ParametreVeriSeti(QStringLiteral("Eczane Parametreleri"),
                                                  TEczaneParametreleri::ParametreClass(),
                                                  TAppManager::GetInstance().EczaneParametreleri());
    PencereAraclari::RaporOnizle(this, setler,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TSGKAktarim")},
                                  {QStringLiteral("RaporTasarimAdi"),
                                   aEtiket ? QStringLiteral("MedulaReceteEtiketi") : QStringLiteral("MedulaBilgiFisi")}});
}

// The first half of choosing an equivalent: the product's barcodes are noted, its row is ticked
// and Medula's "Eşdeğer" button is pressed. Medula then brings the equivalent list as a new page,
// where SayfaTamamlandi finds EsdegerOtoGetir set and calls EsdegerSec for the second half.
void TFSGKAktarim::EsdegeriSec(int aStokId, const QString &aSecimKutusu)
{
    FUrunPaneli->hide();
    FEsdSecBarkodlari.clear();
    // Without a product the barcode list stays empty; EsdegerSec then ticks nothing and the user
    // chooses on Medula's list.
    if (aStokId > 0) {
        TStokService stoklar;
        if (const TStok *s = stoklar.GetById(aStokId))
            for (const QString &b : {s->Barkod1(), s->Barkod2(), s->Barkod3(), s->Barkod4(), s->Barkod5(), s->Barkod6(),
                                     s->Barkod7(), s->Barkod8(), s->Barkod9(), s->Barkod10()})
                if (!b.trimmed().isEmpty())
                    FEsdSecBarkodlari << b.trimmed();
    }
    // Set before the clicks, because the page they bring has to find it.
    EsdegerOtoGetir = true;
    TPageChain c;
    c.Run(SGKTools::ButonClickByIdBetigi(aSecimKutusu));
    c.Run(SGKTools::ButonClickByValueBetigi(QStringLiteral("Eşdeğer"), 1));
    FSurucu->Start(std::move(c));
}

bool TFSGKAktarim::EsdegerSec(const TSayfaGoruntusu &aSayfa, TPageChain &aSonra)
{
    // The waiting in EsdegerOnayiBekle goes by this barcode; an old one must not survive when
    // nothing is ticked this time.
    EsdSecBarkod.clear();
    if (FEsdSecBarkodlari.isEmpty())
        return false;
    const TMedulaYanIslemleri::TEsdegerSatiri satir = TMedulaYanIslemleri::EsdegerSatiri(aSayfa, FEsdSecBarkodlari);
    if (satir.Kutu.isEmpty()) {
        Tools::MessageDialog(QString(), QStringLiteral("Seçilen ürün eşdeğer listesinde bulunamadı"));
        return false;
    }
    EsdSecBarkod = satir.Barkod;
    aSonra.Run(SGKTools::ButonClickByIdBetigi(satir.Kutu));
    // Counting starts anew with each tick on the list. The confirming press does not follow at
    // once: the timer first looks whether the page has taken the tick.
    EsdTimerCount = 0;
    FtmrEsdeger->start();
    return true;
}

void TFSGKAktarim::EsdegerOnayiBekle()
{
    // Ten looks are made and the eleventh tick ends the waiting. At two seconds each that is about
    // twenty seconds; ticks that met a busy driver count as well.
    if (++EsdTimerCount > 10)
        return;
    // A chain of the screen under way: the next tick looks again.
    if (FSurucu->IsRunning()) {
        FtmrEsdeger->start();
        return;
    }
    SayfaIle([this](const TSayfaGoruntusu &aSayfa) {
        switch (TMedulaYanIslemleri::EsdegerOnayi(aSayfa, EsdSecBarkod)) {
        case TMedulaYanIslemleri::eOnayla:
            // Once this reading's chain has ended.
            QTimer::singleShot(0, this, [this] {
                TPageChain c;
                c.Run(SGKTools::ButonClickByIdBetigi(QStringLiteral("f:buttonEsdegerSecimTamam")));
                FSurucu->Start(std::move(c));
            });
            break;
        // The timer fires once per start, so waiting on means starting it again; the other two
        // answers let it rest.
        case TMedulaYanIslemleri::eBekle: FtmrEsdeger->start(); break;
        case TMedulaYanIslemleri::eBitti: break;
        }
    });
}

// ---- the continuation prescription ---------------------------------------------------

void TFSGKAktarim::DevamRecetesiTiklandi(bool aDogalAfet)
{
    // One continuation at a time; the flag is cleared at the end of the chain, whether it
    // succeeded or not.
    if (FDevamSuruyor)
        return;
    SayfaIle([this, aDogalAfet](const TSayfaGoruntusu &aSayfa) {
        const QString tc = DegerById(aSayfa, QStringLiteral("form1:textSmartDeger")).trimmed();
        // The used-drug window is modal: it opens once this page step is over.
        QTimer::singleShot(0, this, [this, tc, aDogalAfet] {
            if (tc.isEmpty()) {
                Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"), QStringLiteral("TC Kimlik boş olamaz"), 0);
                return;
            }
            // The window puts the chosen drugs into this list through its address, so the choice
            // from an earlier run has to go first.
            KullanilanIlaclarList.clear();
            const auto sonuc = TFRepoInput::Execute(
                QStringLiteral("TFSGKKullanilanIlaclar"), this, true,
                {{QStringLiteral("TCKimlik"), tc},
                 {QStringLiteral("UrunListPointer"), QVariant::fromValue(quintptr(&KullanilanIlaclarList))},
                 {QStringLiteral("ProfilPointer"), QVariant::fromValue(quintptr(FProfil))},
                 {QStringLiteral("MedulaAdresi"), MedulaAdresi()}});
            // The window may give back another identity number than the one it was opened with;
            // that one counts, and the old one stands in when it gives none.
            if (sonuc && sonuc->Result() == 1)
                DevamRecetesiOlustur(KullanilanIlaclarList, sonuc->GetValue(QStringLiteral("TCKimlik"), tc).toString(), aDogalAfet);
        });
    });
}

// Writes the prescription into Medula as one long chain that is put together here and runs
// afterwards. Elements are waited for before they are clicked, which carries the chain over the
// page loads its own clicks cause. Those pages are handled by FSurucu at the same time, hence a
// driver of its own.
void TFSGKAktarim::DevamRecetesiOlustur(const QList<TSGKIlacDto> &aIlaclar, const QString &aTc, bool aDogalAfet)
{
    IlacBitimTc = aTc;
    const auto bekle = [](TPageChain &c, const QString &aId) -> TPageChain & {
        return c.WaitForElement(IdSecici(aId)).Named(aId);
    };
    // Waiting and clicking belong together: the element may come with the answer to the step
    // before, and TiklaBetigi merely returns false if it is not there yet.
    const auto tikla = [&bekle](TPageChain &c, const QString &aId) {
        bekle(c, aId);
        c.Run(TiklaBetigi(aId));
    };
    const auto doldur = [](TPageChain &c, const QString &aId, const QString &aDeger) {
        WebBrowserTools::SetElementValueById(c, aId, aDeger);
    };
    FDevamSuruyor = true;
    TPageChain c;
    // The cover is shown as the chain's first step, over the whole window, so that the user does
    // not type into the page while it is being filled.
    c.Do([this](TPageChain &) {
        FpnlDevam->setText(QStringLiteral("Reçete Oluşturuluyor. Lütfen Bekleyin"));
        FpnlDevam->setGeometry(rect());
        FpnlDevam->show();
        FpnlDevam->raise();
    });
    // "Yenile": Medula's start page, then its prescription entry menu.
    const QString adres = MedulaAnaSayfaAdresi();
    // Without an address the chain starts from the page in view and waits there for the menu
    // entry.
    if (!adres.isEmpty())
        c.Load(QUrl(adres)).Named(QStringLiteral("Medula ana sayfası"));
    tikla(c, QStringLiteral("form1:menuHtmlCommandExButton21"));
    bekle(c, QStringLiteral("f:t18"));
    doldur(c, QStringLiteral("f:t18"), aTc);
    doldur(c, QStringLiteral("f:text37"), aTc);
    doldur(c, QStringLiteral("f:menu4"), QStringLiteral("K"));
    // Counts the drugs taken and not the places in the list, so Medula's rows have no gaps: with
    // the first and third of three drugs chosen, they go into rows 0 and 1.
    int i = 0;
    for (const TSGKIlacDto &ilac : aIlaclar) {
        if (!ilac.Selected)
            continue;
        const QString on = QStringLiteral("f:tbl1:%1:").arg(i);
        // Medula's page has five drug rows; from the sixth drug on a row is added.
        if (i > 4)
            tikla(c, QStringLiteral("f:buttonIlacEkle"));
        bekle(c, on + QLatin1String("t1"));
        tikla(c, QStringLiteral("f:buttonIlacArama"));
        bekle(c, QStringLiteral("f:text56"));
        doldur(c, QStringLiteral("f:text56"), ilac.UrunAdi);
        tikla(c, QStringLiteral("f:buttonIlacAra"));
        // The first result; once chosen its id goes, so the next drug waits for its own search.
        const QString sonuc = QStringLiteral("f:tableExIlacList:0:rowActionIlacSec__hidden_action");
        bekle(c, sonuc);
        c.Run(QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return false;e.removeAttribute('disabled');"
                             "e.click();e.id='';return true;})()")
                  .arg(JsMetin(sonuc)));
        bekle(c, on + QLatin1String("t2"));
        doldur(c, on + QLatin1String("t2"), QString::number(ilac.Adet));
        doldur(c, on + QLatin1String("t5"), QStringLiteral("1"));
        const QString periyot = ilac.Periyot.trimmed();
        // The period's word becomes the value of the page's menu: "Haftada" chooses 4. With an
        // unknown word the menu is not touched and keeps the page's own choice.
        const QString kod = periyot == QStringLiteral("Günde")     ? QStringLiteral("3")
                            : periyot == QStringLiteral("Haftada") ? QStringLiteral("4")
                            : periyot == QStringLiteral("Ayda")    ? QStringLiteral("5")
                            : periyot == QStringLiteral("Yılda")   ? QStringLiteral("6")
                                                                   : QString();
        if (!kod.isEmpty())
            doldur(c, on + QLatin1String("m1"), kod);
        doldur(c, on + QLatin1String("t3"), ilac.KullanimAdet);
        doldur(c, on + QLatin1String("t4"), ilac.Doz);
        // Raised only for drugs written into the page; the next row's ids are built from it.
        ++i;
    }
    c.Do([this](TPageChain &) { FpnlDevam->setText(QStringLiteral("Uyarı kodu seçiliyor...")); });
    tikla(c, QStringLiteral("f:buttonReceteTeshis"));
    tikla(c, QStringLiteral("f:link2"));
    bekle(c, QStringLiteral("f:menu1"));
    // The one point where the two kinds of prescription differ: the value chosen in this menu. The
    // other steps are the same for both.
    doldur(c, QStringLiteral("f:menu1"), aDogalAfet ? QStringLiteral("484") : QStringLiteral("418"));
    tikla(c, QStringLiteral("f:buttonOzelDurumEkle"));
    tikla(c, QStringLiteral("f:buttonReceteTeshisPanelKapat"));
    // Success and failure both have to take the cover away and clear the flag: otherwise the page
    // would stay covered and DevamRecetesiTiklandi would refuse any further attempt.
    c.OnDone([this] {
        FpnlDevam->hide();
        FDevamSuruyor = false;
    });
    c.OnFailed([this](const TPageFailure &aHata) {
        FpnlDevam->hide();
        FDevamSuruyor = false;
        // Medula did not answer as expected: the prescription stays as far as it got.
        if (!aHata.Aborted)
            Bildir(QStringLiteral("Devam Reçetesi"), QStringLiteral("Reçete tamamlanamadı: ") + aHata.Message,
                   TNotification::WarningRgb, 100);
    });
    FDevamSurucu->Start(std::move(c));
}

// ---- the side panel --------------------------------------------------------------------

namespace {

// Opens a window of another library by its class name: modal, or non-modal when aModal is false.
void PencereAc(QWidget *aOwner, const QString &aSinif, const TFormParameters &aParametreler, bool aModal = true)
{
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(aSinif, aOwner, aParametreler);
    // The generic pointer gives the window up only once it is known to be a form, and the form's
    // pointer takes it over in the next statement. Anything else stays with pencere and is deleted
    // at the end; an unknown class name then simply opens nothing.
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        pencere.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), aModal ? fskModal : fskNormal);
    }
}

} // namespace

void TFSGKAktarim::YanPaneliKur(QVBoxLayout *aYer)
{
    FYanPanel = new TMedulaYanPaneli(this);
    aYer->addWidget(FYanPanel);
    FOneriDugmeleri = FYanPanel->OneriDugmeleri();
    // Ties the panel's buttons to their work by object name, so a further button needs one more
    // entry here. The table is copied into the connection below and thus lives as long as the
    // panel.
    const QHash<QString, std::function<void()>> isler{
        {QStringLiteral("btnTahsilat"), [this] { Tahsilat(); }},
        {QStringLiteral("btnTarifYazdir"), [this] { TarifYazdir(); }},
        {QStringLiteral("btnVademecumEtkilesim"), [this] { VademecumEtkilesim(); }},
        {QStringLiteral("btnKontrol"), [this] { KontrolTiklandi(); }},
        {QStringLiteral("btnBorcIlac"), [this] { BorcIlac(); }},
        {QStringLiteral("btnHastaTC"), [this] { HastaTc(false); }},
        {QStringLiteral("btnTeslimTc"), [this] { HastaTc(true); }},
        {QStringLiteral("btnRaporlar"), [this] { Raporlar(); }},
        {QStringLiteral("cxButton3"), [this] { RRHastaIlaclari(); }},
        {QStringLiteral("btnRapIlac"), [this] { RaporluGirisTarihi(); }},
    };
    connect(FYanPanel, &TMedulaYanPaneli::Basildi, this, [isler](const QString &aAd) {
        // A name without an entry gives an empty function, and the press does nothing.
        if (const auto is = isler.value(aAd))
            is();
    });
    connect(FOneriDugmeleri, &TOneriDugmeleri::OneriAcilsin, this, [this] { VademecumOneri(); });
    connect(FOneriDugmeleri, &TOneriDugmeleri::LabaSabaAcilsin, this, [this] { VademecumLabaSaba(); });
    connect(FOneriDugmeleri, &TOneriDugmeleri::OturumAcilamadi, this,
            [this](const QString &aMesaj) { Bildir(QStringLiteral("Vademecum Login"), aMesaj, TNotification::ErrorRgb); });
    // The panel starts in the state it also has after leaving a page: nothing shown and nothing of
    // a prescription to act on.
    BilgiPaneliniAyarla();
}

void TFSGKAktarim::BilgiPaneliniAyarla()
{
    // Brings the panel back to the state without a prescription. Used at set-up and by the back,
    // forward and start-page buttons, so that the next page does not stand beside the information
    // of the last one.
    for (const char *ad : {"btnBilgiFisi", "btnBilgiEtiketi"})
        if (QPushButton *b = YanDugme(QLatin1String(ad)))
            b->setEnabled(false);
    FYanPanel->Sifirla();
    FredtBilgi1->clear();
    FredtBilgi2->clear();
}

void TFSGKAktarim::KontrolDurumunuGoster(bool aEnabled, bool aKontrol, const QDateTime &aZaman)
{
    FYanPanel->KontrolDurumunuGoster(aEnabled, aKontrol, aZaman);
}

void TFSGKAktarim::HastaNotlariniGoster(THasta *aHasta)
{
    // No patient means an empty text, which takes away the notes of the patient before.
    FYanPanel->NotlariGoster(aHasta ? QString::fromUtf8(aHasta->Notlar()).trimmed() : QString());
}

void TFSGKAktarim::KontrolTiklandi()
{
    // The new state is read from the button's present caption, so the button is both display and
    // memory. It has to be read before the next line changes the caption.
    const bool kontrol = TMedulaYanIslemleri::KontrolEdilecek(YanDugme(QStringLiteral("btnKontrol"))->text());
    KontrolDurumunuGoster(true, kontrol);
    // Without a process number there is no stored prescription to mark; the button changes on
    // screen only.
    if (FReceteDto.IslemNo.isEmpty())
        return;
    try {
        receteService->UpdateReceteKontrolEdildi(FReceteDto.IslemNo, kontrol);
    } catch (const std::exception &e) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), QString::fromUtf8(e.what()), 0);
    }
}

void TFSGKAktarim::Tahsilat()
{
    if (FReceteDto.IslemNo.isEmpty())
        return;
    TRecete *r = receteService->GetReceteIDByIslemNo(FReceteDto.IslemNo, 0);
    if (!r)
        return;
    // The id is kept as a number, because r is replaced below and the id is still needed after the
    // window has closed.
    const int id = r->Id();
    // Loading makes the prescription the service's current one. The payment window gets the
    // service and not the prescription, so it depends on this step.
    receteService->Load(id);
    r = receteService->Entity();
    THasta *h = r ? r->Hasta() : nullptr;
    // A family's debt is kept with its head; for a dependant the head's balance is the one to
    // show.
    if (h && h->AileReisi())
        h = h->AileReisi();
    // A credit is not shown as a debt: a balance of -20 is handed over as 0.
    const double borc = h ? std::max(0.0, receteService->GetHastaBakiye(h)) : 0.0;
    const auto sonuc = TFRepoInput::Execute(QStringLiteral("TFReceteSatisTahsilat"), this, true,
                                            {{QStringLiteral("ReceteServicePointer"), QVariant::fromValue(quintptr(receteService.get()))},
                                             {QStringLiteral("HastaAdi"), FReceteDto.HastaIsmi},
                                             {QStringLiteral("GuncelBorc"), borc}});
    if (!sonuc || sonuc->Result() != 1)
        return;
    // The main copy shows the prescription again with its payment.
    PipeMesajGonder(ApplicationConsts::midCloseRecete, 0);
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (p && p->AktarilaniAc)
        PipeMesajGonder(ApplicationConsts::midLoadRecete, id);
}

void TFSGKAktarim::TarifYazdir()
{
    // The label is made from the prescription's drugs; with none read there is nothing to print.
    if (FReceteDto.IlacItems.isEmpty())
        return;
    TStokService stoklar;
    TTarifEtiketiDto etiket = TMedulaYanIslemleri::TarifEtiketi(FReceteDto, stoklar);
    QString telefon;
    // The patient's two mobile numbers go in together and one usable number comes back; with no
    // patient found the window opens without a phone.
    if (THasta *h = FReceteDto.TCKimlikNo.isEmpty() ? nullptr : receteService->GetHastaByTCNo(FReceteDto.TCKimlikNo))
        telefon = Tools::GetValidatedPhoneNumber(h->Gsm(), h->Gsm2());
    TFRepoHareket::Execute(QStringLiteral("TFUrunTarif"), nullptr, -1, false, false,
                           {{QStringLiteral("TarifEtiketiPointer"), QVariant::fromValue(quintptr(&etiket))},
                            {QStringLiteral("PhoneNumber"), telefon}},
                           fskModal);
}

void TFSGKAktarim::VademecumEtkilesim()
{
    if (FReceteDto.IlacItems.isEmpty())
        return;
    QStringList barkodlar;
    for (const TReceteIlacItemDto &i : FReceteDto.IlacItems)
        barkodlar << i.Barkod;
    TStokService stoklar;
    const QHash<QString, TStok *> urunler = stoklar.GetByBarkodlarWithFirst(barkodlar);
    QList<int> idler;
    // Goes through the barcodes and not through the hash, so the ids keep the order of the
    // prescription. Barcodes without a product are left out.
    for (const QString &b : barkodlar)
        if (TStok *u = urunler.value(b))
            idler << u->Id();
    PencereAc(this, QStringLiteral("TFVademecumEtkilesim"),
              {{QStringLiteral("SelectedStokIdListPointer"), QVariant::fromValue(quintptr(&idler))}});
}

void TFSGKAktarim::BorcIlac()
{
    // One of the two is enough: a number to find the patient by, or a name to show.
    if (FReceteDto.TCKimlikNo.isEmpty() && FReceteDto.HastaAdi.isEmpty())
        return;
    const THasta *h = FReceteDto.TCKimlikNo.isEmpty() ? nullptr : receteService->GetHastaByTCNo(FReceteDto.TCKimlikNo);
    // -1 tells the window that the patient is not in the records; the name goes along in either
    // case.
    TFRepoHareket::Execute(QStringLiteral("TFSGKBorcIlac"), this, 0, false, false,
                           {{QStringLiteral("HastaID"), h ? h->Id() : -1},
                            {QStringLiteral("HastaAdiSAdi"), FReceteDto.HastaAdi + QLatin1Char(' ') + FReceteDto.HastaSoyadi}},
                           fskModal);
}

void TFSGKAktarim::HastaTc(bool aTeslim)
{
    // Tested before the picker opens: SayfaIle drops its work while a chain runs, and the user's
    // choice would be lost after the fact.
    if (FSurucu->IsRunning() || !TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFHastaSec")))
        return;
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this);
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    THasta *h = receteService->GetHastaByID(secim->SelectedItems().first());
    if (!h)
        return;
    // The texts are taken out now because the writing happens later; a page load in between
    // replaces the service the patient came from.
    const QString tc = h->TcKimlikNo();
    QString tel = h->Gsm();
    // A mobile number saved as an unfilled mask counts as none, and the first fixed number takes
    // its place.
    if (tel.trimmed().isEmpty() || tel == QLatin1String("(_-___) ___-____"))
        tel = h->Telefon1();
    SayfaIle([this, aTeslim, tc, tel](const TSayfaGoruntusu &aSayfa) {
        // The picker can stay open for a while, so the page is judged by what it is when the
        // choice arrives.
        if (!MedulaSayfasi::Gosterir(aSayfa.Kaynak, TMedulaAnlam::KimlikSayfasi))
            return;
        // With aTeslim the field is fixed; otherwise it depends on the page, and a page without a
        // fitting field gets nothing.
        const QString alan = aTeslim ? QStringLiteral("f:text37") : MedulaYanAlan(aSayfa);
        if (alan.isEmpty())
            return;
        TPageChain c;
        WebBrowserTools::SetElementValueById(c, alan, tc);
        FSurucu->Start(std::move(c));
        if (!aTeslim)
            FedtHastaTel->setText(tel);
    });
}

void TFSGKAktarim::Raporlar()
{
    if (FReceteDto.IlacItems.isEmpty())
        return;
    // The window is not modal and works on FReceteDto through its address. The record is a member
    // of this screen, which also owns the window, so it outlasts this call as a local copy would
    // not.
    PencereAc(this, QStringLiteral("TFSGKRaporluIlacKontrol"),
              {{QStringLiteral("ReceteBilgiDTO"), QVariant::fromValue(quintptr(&FReceteDto))}}, false);
}

void TFSGKAktarim::RRHastaIlaclari()
{
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // Asks first whether the site's login can work at all; a pharmacy without parameters is
    // treated like one with an empty name and password. A refusal comes as a text for the user,
    // before the page is read.
    const QString engel = ep ? TMedulaYanIslemleri::RenkliReceteGirisEngeli(ep->UserName, ep->Password)
                             : TMedulaYanIslemleri::RenkliReceteGirisEngeli({}, {});
    if (!engel.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), engel);
        return;
    }
    SayfaIle([this](const TSayfaGoruntusu &aSayfa) {
        const QString tc = DegerById(aSayfa, QStringLiteral("f:t18")).trimmed();
        // Medula's field can hold a lone zero instead of a number; that is no patient to ask for.
        if (tc.isEmpty() || tc == QLatin1String("0"))
            return;
        // In the second browser, once this page step is over.
        QTimer::singleShot(0, this, [this, tc] { RenkliReceteSorgula(tc); });
    });
}

void TFSGKAktarim::RenkliReceteSorgula(const QString &aTc)
{
    // The small second browser is made on the first use and kept. Later queries show the same
    // panel again and start anew on the same view, so a login that still holds is used again.
    if (!FRRWeb) {
        FpnlRenkliRecete = new QFrame(this);
        FpnlRenkliRecete->setObjectName(QStringLiteral("pnlRenkliRecete"));
        auto *l = new QHBoxLayout(FpnlRenkliRecete);
        l->setContentsMargins(0, 0, 0, 0);
        FRRWeb = new QWebEngineView(FpnlRenkliRecete);
        FRRWeb->setObjectName(QStringLiteral("RREmbeddedWB"));
        // The shared coloured-prescription profile, so a login made in one window of the program
        // serves the others too.
        FRRWeb->setPage(new QWebEnginePage(Tools::RenkliReceteProfili(), FRRWeb));
        FRRWeb->setFixedSize(260, 70);
        l->addWidget(FRRWeb);
        auto *sag = new QVBoxLayout;
        auto *kod = new QLineEdit(FpnlRenkliRecete);
        kod->setObjectName(QStringLiteral("edtRRGuvenlikKodu"));
        kod->setPlaceholderText(QStringLiteral("Güvenlik Kodu"));
        sag->addWidget(kod);
        auto *giris = new QPushButton(QStringLiteral("Giriş"), FpnlRenkliRecete);
        giris->setObjectName(QStringLiteral("btnRRGiris"));
        sag->addWidget(giris);
        auto *durum = new QLabel(FpnlRenkliRecete);
        durum->setObjectName(QStringLiteral("lblRRDurum"));
        durum->setWordWrap(true);
        sag->addWidget(durum);
        l->addLayout(sag);
        FBilgiSatiri->addWidget(FpnlRenkliRecete);
        FRRSorgu = new TRenkliReceteSorgusu(FRRWeb, this);
        // The input is captured as a pointer; it and the button are children of the same panel and
        // end together.
        connect(giris, &QPushButton::clicked, this, [this, kod] {
            const QString engel = FRRSorgu->GirisYap(kod->text());
            if (!engel.isEmpty())
                Tools::MessageDialog(QStringLiteral("Uyarı"), engel);
        });
        connect(FRRSorgu, &TRenkliReceteSorgusu::Durum, durum, &QLabel::setText);
        connect(FRRSorgu, &TRenkliReceteSorgusu::SonucOkundu, this, [this] {
            FpnlRenkliRecete->hide();
            // The patient-drug window is modal: it opens once the page step is over.
            QTimer::singleShot(0, this, [this] {
                TFRReceteHastaIlac::Execute(this, std::make_unique<QList<TSGKRRHastaIlacDto>>(FRRSorgu->Sonuc()));
            });
        });
    }
    FpnlRenkliRecete->show();
    // Comes after the connections made above, so that the first status text already finds its
    // label.
    FRRSorgu->Basla(aTc);
}

void TFSGKAktarim::RaporluGirisTarihi()
{
    SayfaIle([this](const TSayfaGoruntusu &aSayfa) {
        // The wanted state, the opposite of the present one. It becomes the present state only
        // when the page really had cells to change; otherwise the next press tries the same again.
        const bool ac = !FRaporluGirisAcik;
        const QList<TMedulaYanIslemleri::THucreDegisikligi> d = TMedulaYanIslemleri::RaporluGirisSutunu(aSayfa, ac, IlacKullanimList);
        if (d.isEmpty())
            return;
        FRaporluGirisAcik = ac;
        YanDugme(QStringLiteral("btnRapIlac"))->setText(TMedulaYanIslemleri::RaporluGirisDugmesi(ac));
        // The cells travel as one JSON list of id, text and colour. JsMetin then quotes the whole
        // list once more, because JSON.parse in the page expects a string and not a ready array.
        // Cells that are gone by then are passed over in the script.
        QJsonArray hucreler;
        for (const auto &h : d)
            hucreler.append(QJsonArray{h.Id, h.Metin, h.Renk});
        const QString veri = QString::fromUtf8(QJsonDocument(hucreler).toJson(QJsonDocument::Compact));
        TPageChain c;
        c.Run(QStringLiteral("(function(){var b=document.getElementById('form1:tableExKisiIlacList:text8');if(b)b.innerText=%1;"
                             "JSON.parse(%2).forEach(function(h){var e=document.getElementById(h[0]);if(e){e.innerText=h[1];"
                             "e.style.color=h[2];}});return true;})()")
                  .arg(JsMetin(TMedulaYanIslemleri::RaporluGirisBasligi(ac)), JsMetin(veri)));
        FSurucu->Start(std::move(c));
    });
}

// ---- clicks that read the page ---------------------------------------------------------

void TFSGKAktarim::SayfaTiklandi(const QString &aId, const TSayfaGoruntusu &aSayfa)
{
    const QString &k = aSayfa.Kaynak;
    // Keeps the patient's number for the drug lists, whose own page may not show it. f:t18 goes
    // before f:text5, and if both are empty the number remembered before stays.
    if (k.contains(QLatin1String("f:t18")) || k.contains(QLatin1String("f:text5"))) {
        const QString t18 = DegerById(aSayfa, QStringLiteral("f:t18")).trimmed();
        const QString t5 = DegerById(aSayfa, QStringLiteral("f:text5")).trimmed();
        if (!t18.isEmpty())
            IlacBitimTc = t18;
        else if (!t5.isEmpty())
            IlacBitimTc = t5;
    }
    // On this page the field's value is taken as it stands, an empty one too, since the list shown
    // depends on this field.
    if (Icerir(k, {u"Kullanım Süresi Dolmamış İlaç Sorgu", u"Kullan&#305;m S&#252;resi Dolmam&#305;&#351; &#304;la&#231; Sorgu"}))
        IlacBitimTc = DegerById(aSayfa, QStringLiteral("form1:text2")).trimmed();
    if (k.contains(QLatin1String("tableExRecetedeYazilanIlacList")) && k.contains(QLatin1String("buttonEsdegerSecimTamam"))) {
        const QStringList secimler = TMedulaYanIslemleri::EsdegerSecimleri(aSayfa);
        // A page with nothing ticked leaves the earlier choice in place. ReceteyiSayfadanAl
        // receives the list when the prescription is next read.
        if (!secimler.isEmpty())
            EsdegerList = secimler;
        else if (!FEsdegerUyarildi && TMedulaYanIslemleri::EsdegerListesiCokUzun(aSayfa)) {
            // Each click on the page comes through here, so without the flag the same warning
            // would appear again and again.
            FEsdegerUyarildi = true;
            Bildir(QStringLiteral("Eşdeğer Seçimi"),
                   QStringLiteral("Eşdeğer listesinde 99'dan fazla satır var; bu sayfadaki eşdeğer seçimi Kalmora'ya "
                                  "aktarılmadı. Listeyi daraltıp seçimi tekrar yapınız."),
                   TNotification::WarningRgb, 120);
        }
    }
    if (FActivePage == mstKarekod && (aId.contains(QLatin1String("form1:NorvikKarekodHafizasi")) || aId.contains(QLatin1String("ts2")))) {
        // The windows are modal: they open once this page step is over.
        QTimer::singleShot(0, this, [this, aId, aSayfa] { KarekodTiklandi(aId, aSayfa); });
    }
}

void TFSGKAktarim::KarekodTiklandi(const QString &aId, const TSayfaGoruntusu &aSayfa)
{
    // The box's content at the click is the starting point of both branches, since the new text
    // written at the end replaces the whole content.
    const QString kutu = DegerById(aSayfa, QStringLiteral("form1:textarea1"));
    TStokService stoklar;
    // The finder works on stoklar, so the two stay in the same scope.
    const TKarekodHafizasi::TUrunBul urunBul = TKarekodHafizasi::UrunBulucu(stoklar);
    QString yeni;
    if (aId.contains(QLatin1String("form1:NorvikKarekodHafizasi"))) {
        // The remembered codes are kept by prescription, so they can be offered only for one that
        // has been saved here.
        TRecete *r = FReceteDto.IslemNo.isEmpty() ? nullptr : receteService->GetReceteIDByIslemNo(FReceteDto.IslemNo, 0);
        if (!r)
            return;
        const auto sonuc = TFRepoInput::Execute(QStringLiteral("TFSGKKarekodHafizasi"), this, true,
                                                {{QStringLiteral("ReceteId"), r->Id()}});
        if (!sonuc || sonuc->Result() != FormResultCode::Ok)
            return;
        yeni = TKarekodHafizasi::OncekileriEkle(kutu, sonuc->GetValue(QStringLiteral("SelectedKarekodStr")).toString());
    } else {
        // A drug of the added table: its barcode sits in the hidden cell beside it.
        const QString barkod = SGKTools::HtmlMetni(SGKTools::GetTextValue(aSayfa, QString(aId).replace(QLatin1String(":ts2"), QLatin1String(":ts1"))));
        // The clicked cell's id gives the hidden one: an id with :ts2 is read as the same id with
        // :ts1, whose text is the barcode.
        const TKarekodHafizasi::TUrun u = urunBul(barkod);
        if (barkod.isEmpty() || u.Id <= 0)
            return;
        const auto sonuc = TFRepoInput::Execute(QStringLiteral("TFSGKKarekodIslemleri"), this, true,
                                                {{QStringLiteral("StokId"), u.Id}, {QStringLiteral("KarekodListStr"), kutu}});
        if (!sonuc || sonuc->Result() != 1)
            return;
        // The window's codes count for the one product u; the second value tells whether its "add
        // to list" button was the one that closed it.
        yeni = TKarekodHafizasi::IslemSonucunuUygula(kutu, u.Id, urunBul, sonuc->GetValue(QStringLiteral("SelectedKarekodStr")).toString(),
                                                     sonuc->GetValue(QStringLiteral("btnListeyeEkle")).toBool());
    }
    TPageChain c;
    WebBrowserTools::SetElementValueById(c, QStringLiteral("form1:textarea1"), yeni);
    FSurucu->Start(std::move(c));
}


// ---- suggestions, the drug-information report, the control program ----------------------

void TFSGKAktarim::VademecumOneri()
{
    if (!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumStokOneri")))
        return;
    // The window reads its own copy: a newer save may change the round meanwhile.
    const QList<UrunOneri::TOneri> oneriler = FOneriDugmeleri->Takip().Oneriler();
    // An empty round of suggestions opens no window.
    if (oneriler.isEmpty())
        return;
    const auto sonuc = TFRepoHareket::Execute(QStringLiteral("TFVademecumStokOneri"), this, -1, false, true,
                                              {{QStringLiteral("OneriListPointer"), QVariant::fromValue(quintptr(&oneriler))},
                                               {QStringLiteral("SGKAktarimi"), true}},
                                              fskModal);
    // -1 stands for both a closed window and one without a choice; anything not above zero ends
    // here.
    const int stokId = sonuc ? sonuc->GetValue(QStringLiteral("StokId"), -1).toInt() : -1;
    if (stokId <= 0)
        return;
    TStokService stoklar;
    const TStok *s = stoklar.GetStokById(stokId);
    if (!s)
        return;
    // The service's current prescription names the patient; without one the sale is opened with 0
    // as the patient.
    TRecete *r = receteService ? receteService->Entity() : nullptr;
    const int hasta = r && r->Hasta() ? r->Hasta()->Id() : 0;
    Bildir(QStringLiteral("Perakende Satışa Aktarıldı."), s->UrunAdi(), TNotification::SuccessRgb);
    // The main copy gets the product as text, its first barcode followed by "=1": 8690000000012=1.
    PipeMesajGonder(ApplicationConsts::midLoadPerakende, hasta, s->Barkod1().trimmed() + QStringLiteral("=1"));
}

void TFSGKAktarim::VademecumLabaSaba()
{
    // The notes belong to the suggestion buttons and not to this method, so their address still
    // holds when the non-modal window comes to read them.
    if (FOneriDugmeleri->Takip().LabaSabaNotlari().isEmpty())
        return;
    // The window copies the notes when it is shown.
    PencereAc(this, QStringLiteral("TFVademecumLabaSaba"),
              {{QStringLiteral("LabaSabaNotlariPointer"), QVariant::fromValue(quintptr(&FOneriDugmeleri->Takip().LabaSabaNotlari()))}},
              false);
}

void TFSGKAktarim::IlacRaporu(const QString &aBarkod)
{
    // Copied from the shared hook before it is tested and called; an empty function means that no
    // service has been set up.
    const IlacBilgisi::TRaporSorgu sorgu = *IlacBilgisi::RaporSorgu;
    if (!sorgu) {
        Tools::MessageDialog(QStringLiteral("Uyarı Vademecum"), QStringLiteral("Vademecum servisi tanımlı değil."));
        return;
    }
    // The diagnosis codes of the last prescription read go along with the barcode; without a
    // prescription the list is empty and the report is still asked for.
    QStringList teshisler;
    for (const TReceteTaniItemDto &t : FReceteDto.TaniItems)
        teshisler << t.Kodu;
    IlacBilgisi::TRaporCevabi c;
    try {
        c = sorgu(aBarkod, teshisler);
    } catch (const std::exception &e) {
        // An exception is turned into an unsuccessful answer, so it and a refusal by the service
        // share the message below. A refusal without a text gets a general one.
        c = {};
        c.Hata = QString::fromUtf8(e.what());
    }
    if (!c.Basarili) {
        Tools::MessageDialog(QStringLiteral("Uyarı Vademecum"), c.Hata.isEmpty() ? QStringLiteral("Vademecum servisi yanıt vermedi.") : c.Hata);
        return;
    }
    // The service can answer successfully and still send no address; that is a notice, not an
    // error, and no window opens.
    if (c.Url.isEmpty()) {
        Bildir(QStringLiteral("Vademecum"), QStringLiteral("Vademecumdan Rapor URL si gelmedi"), TNotification::WarningRgb);
        return;
    }
    PencereAc(this, QStringLiteral("TFVademecumIlacBilgi"), {{QStringLiteral("Url"), c.Url}, {QStringLiteral("Report"), true}});
}

QString TFSGKAktarim::ReceteKontrolDosyasi()
{
    QString klasor = Tools::LoadLocalSettingAsString(QStringLiteral("ReceteKontrolProgramiKlasoru"), QString()).trimmed();
    // A blank setting leads to the folder RKEOS under the program's data path; the file's name is
    // the same in either case.
    if (klasor.isEmpty())
        klasor = Tools::GetProgramDataPath() + QStringLiteral("RKEOS");
    return QDir(klasor).absoluteFilePath(QStringLiteral("RKBarcode.txt"));
}

void TFSGKAktarim::ReceteKontrolProgramina(const QString &aBarkod)
{
    try {
        // The writer takes the folder, so the name is cut off again; ReceteKontrolDosyasi stays
        // the one place that settles where the file lies. Errors are shown as a notice, since this
        // runs from a click in the page.
        Tools::WriteRKBarcodeFile(QFileInfo(ReceteKontrolDosyasi()).absolutePath(), aBarkod);
    } catch (const std::exception &e) {
        Bildir(QStringLiteral("Reçete Kontrol"), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
    }
}

void TFSGKAktarim::KarekodlariHafizayaEkle(const QString &aKutu)
{
    // The codes are kept under the prescription's record, so without codes or a process number
    // there is nothing to keep them under.
    if (aKutu.trimmed().isEmpty() || FReceteDto.IslemNo.isEmpty())
        return;
    try {
        const TRecete *r = receteService->GetReceteIDByIslemNo(FReceteDto.IslemNo, 0);
        // A prescription not saved here is passed over in silence. This runs at the click, before
        // Medula has answered, so the codes are remembered even if the notification is refused
        // afterwards.
        if (r)
            receteService->KarekodHafizasinaEkle(r->Id(), aKutu);
    } catch (const std::exception &e) {
        Bildir(QStringLiteral("Karekod Hafızası"), QString::fromUtf8(e.what()), TNotification::ErrorRgb);
    }
}
