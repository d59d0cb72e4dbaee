/*
 * Shows the cash desk's figures for a period: a summary tab with amounts, counts and pies, and ten
 * list tabs that share the base's one grid. btnShowReportClick reads the summary into FOzet, sets
 * FRaporAlindi and loads the active tab; after that, each change of tab loads the tab it opens
 * through SekmeYukle. That method sets the filters and the menu, moves the grid, fetches the rows
 * and derives captions, column order and hidden fields from Sutunlar before Goster shows them.
 * TSekme ties it together, as the index of the pages, the tab names and the row types.
 */
#include "report/account/forms/FKasaRapor.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "report/RaporSorgusu.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/providers/EntityProviders.h"

#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

namespace {

QString para(double aDeger)
{
    // Fixed at two decimals with Turkish separators, so 1234.5 reads "1.234,50" and zero reads
    // "0,00".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(aDeger, 'f', 2);
}

// The rows with the listed fields first, in that order; the others after.
void SutunSirasi(TRaporVeriSeti &aListe, const QStringList &aSira)
{
    // sira holds old positions in their new order. With the fields Id, Tutar, Tarih and the wish
    // Tarih, Aciklama, Tutar it becomes 2, 1, 0: Aciklama is not in the data and is skipped, and
    // Id, which was not listed, goes to the end.
    QList<int> sira;
    for (const QString &a : aSira)
        if (const int k = TFRaporEkrani::AlanSirasi(aListe, a); k >= 0)
            sira << k;
    for (int k = 0; k < aListe.Alanlar.size(); ++k)
        if (!sira.contains(k))
            sira << k;
    QList<TRaporVeriAlani> alanlar;
    for (int k : sira)
        alanlar << aListe.Alanlar.at(k);
    aListe.Alanlar = alanlar;
    // The rows get the same permutation as the fields, otherwise values would stand under the
    // wrong names. value() gives an empty QVariant where a row is shorter than the field list.
    for (QVariantList &r : aListe.Satirlar) {
        QVariantList yeni;
        for (int k : sira)
            yeni << r.value(k);
        r = yeni;
    }
}

} // namespace

struct TFKasaRapor::Ui {
    // The prescription rows' menu.
    kalmora::ui::TNorvik_cxPopupMenu *popRecete = nullptr;
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKullanici = nullptr;
    // Its visibility is more than looks: SekmeYukle applies the selection just while the box is
    // visible.
    TNorvik_cxEntityCheckComboBox *cbxOkcDurumu = nullptr;
    QCheckBox *chkVeresiye = nullptr;
    QLabel *lblAdet = nullptr;
    QLabel *lblToplamReceteSayisi = nullptr;
    QLabel *lblNakitReceteSayisi = nullptr;
};

TFKasaRapor::TFKasaRapor(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FKasaRaporService(std::make_unique<TKasaRaporService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kasa Raporu"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    // The report opens on a single day, with both dates set to today.
    ui->dtBaslangicTarihi->SetDate(QDate::currentDate());
    ui->dtBitisTarihi->SetDate(QDate::currentDate());
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    ui->cbxKullanici = K::GrupListesi(tsGenel, QStringLiteral("cbxKullanici"),
                                  std::make_shared<TStokKullaniciProvider>(*StokRaporService().KullaniciService(),
                                                                           QStringLiteral("Adi")));
    SatirEkle(QStringLiteral("Kullanici"), ui->cbxKullanici);
    ui->cbxOkcDurumu = K::EnumCheckListesi(tsGenel, QStringLiteral("cbxOkcDurumu"), EnumCaptions<TOkcState>(), false);
    SatirEkle(QStringLiteral("Okc Durumu"), ui->cbxOkcDurumu);
    ui->chkVeresiye = Secim(QStringLiteral("Veresiye Nakit Tahsilatı"), QStringLiteral("chkVeresiye"));

    // The summary tab: the twelve amounts, the three counts, the four pies.
    auto *ozet = new QWidget(RaporPageControl);
    ozet->setObjectName(QStringLiteral("tsKasaToplamlari"));
    auto *izgara = new QGridLayout(ozet);
    // The order must match the array in OzetiGoster, which fills the boxes by index. The first
    // nine form the top row of the grid; the last three (9, 10, 11) get captioned rows of their
    // own below.
    const QStringList alanlar{QStringLiteral("cedPerakendeSatisToplam"), QStringLiteral("cedReceteBrutToplam"),
                              QStringLiteral("cedNakitTahsilatToplam"),  QStringLiteral("cedNakitOdemeToplam"),
                              QStringLiteral("cedKrediKartiTahsilat"),   QStringLiteral("cedKrediKartOdeme"),
                              QStringLiteral("cedVeresiye"),             QStringLiteral("cedIskontoToplam"),
                              QStringLiteral("cedSatisIade"),            QStringLiteral("cedNakitTahsilat"),
                              QStringLiteral("cedNakitOdeme"),           QStringLiteral("cedKasaMevcut")};
    QFont kalin = font();
    kalin.setBold(true);
    for (int i = 0; i < alanlar.size(); ++i) {
        auto *e = new QLineEdit(para(0), ozet);
        e->setObjectName(alanlar.at(i));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFont(kalin);
        Tutarlar << e;
        if (i < 9)
            izgara->addWidget(e, 0, i);
    }
    // Places a caption over columns 0 and 1 and its control in column 2, for rows 1 to 6 beneath
    // the top row.
    const auto satir = [&](int aSatir, const QString &aEtiket, QWidget *aKontrol) {
        izgara->addWidget(new QLabel(aEtiket, ozet), aSatir, 0, 1, 2);
        izgara->addWidget(aKontrol, aSatir, 2);
    };
    satir(1, QStringLiteral("Nakit Tahsilat"), Tutarlar.at(9));
    satir(2, QStringLiteral("Nakit Ödeme"), Tutarlar.at(10));
    satir(3, QStringLiteral("Kasa Mevcut"), Tutarlar.at(11));
    ui->lblAdet = new QLabel(QStringLiteral("0"), ozet);
    ui->lblAdet->setObjectName(QStringLiteral("lblAdet"));
    ui->lblToplamReceteSayisi = new QLabel(QStringLiteral("0"), ozet);
    ui->lblToplamReceteSayisi->setObjectName(QStringLiteral("lblToplamReceteSayisi"));
    ui->lblNakitReceteSayisi = new QLabel(QStringLiteral("0"), ozet);
    ui->lblNakitReceteSayisi->setObjectName(QStringLiteral("lblNakitReceteSayisi"));
    satir(4, QStringLiteral("Toplam Satış Adedi :"), ui->lblAdet);
    satir(5, QStringLiteral("Toplam Reçete Sayısı"), ui->lblToplamReceteSayisi);
    satir(6, QStringLiteral("Nakit Reçete Sayısı"), ui->lblNakitReceteSayisi);
    const QStringList basliklar{QStringLiteral("Perakende Satışlar"), QStringLiteral("Perakende İskonto"),
                                QStringLiteral("Reçeteli Satışlar"), QStringLiteral("Reçete Detayı")};
    // Two pies per row, each four columns wide: g = 0 goes to row 7, column 0, and g = 3 to row 8,
    // column 4. OzetiGoster addresses the series by this number, so the order of the titles must
    // stay in step with it.
    for (int g = 0; g < 4; ++g) {
        auto *seri = new QPieSeries;
        auto *chart = new QChart;
        chart->addSeries(seri);
        chart->setTitle(basliklar.at(g));
        chart->legend()->setAlignment(Qt::AlignRight);
        auto *view = new QChartView(chart, ozet);
        view->setObjectName(QStringLiteral("grafik%1").arg(g));
        view->setMinimumHeight(180);
        izgara->addWidget(view, 7 + g / 2, (g % 2) * 4, 1, 4);
        FGrafikler << seri;
    }
    // The list tabs share the screen's grid, moved into the active one.
    RaporPageControl->removeTab(RaporPageControl->indexOf(tsRaporGenel));
    // The removed page still exists, since removeTab does not delete it, and is therefore hidden
    // too.
    tsRaporGenel->hide();
    RaporPageControl->addTab(ozet, SekmeAdi(skOzet));
    Sekmeler << ozet;
    // Pages are appended in TSekme order behind the summary, which makes Sekmeler.at(s) the page
    // of tab s. Each gets an empty layout, because SekmeYukle puts the grid in through layout().
    for (int s = skPerakende; s <= skDetay; ++s) {
        auto *w = new QWidget(RaporPageControl);
        new QVBoxLayout(w);
        RaporPageControl->addTab(w, SekmeAdi(TSekme(s)));
        Sekmeler << w;
    }
    RaporPageControl->setCurrentIndex(0);
    // Connected after the tabs are added and the first is selected, as both can emit
    // currentChanged and would start SekmeYukle on a half-built screen. The load goes through
    // Calistir instead of being called directly.
    connect(RaporPageControl, &QTabWidget::currentChanged, this, [this] { Calistir([this] { SekmeYukle(); }); });

    // The captions and hidden fields are set per tab when it loads.
    FDataSourceColumnsWidths = {{QStringLiteral("Aciklama"), 30}, {QStringLiteral("IslemTarihi"), 40},
                                {QStringLiteral("Kullanici"), 30}, {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("Tutar"), 20},     {QStringLiteral("KdvOrani"), 20},
                                {QStringLiteral("UrunGrubu"), 40}, {QStringLiteral("FisTipi"), 30}};
    for (const char *b : {"Tutar", "UrunAdi", "Kullanici", "HastadanAlinan", "MuayeneUcreti", "SgkOdenecekTutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    BarkodAlani = QStringLiteral("HiddenBarkod");
    // Retail lines: the product items and the line's document; returns: the product items.
    HareketYeriEkle(QStringLiteral("hiddenstokhareketid"), true, [this] { return AktifSekme() == skPerakende; });
    // Prescriptions: the prescription's window and its operation number.
    ui->popRecete = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popRecete->setObjectName(QStringLiteral("popRecete"));
    ui->popRecete->SetDataActions({});
    ReceteEylemleri(ui->popRecete, QStringLiteral("StokFisId"));
    btnSgkIslemNoKopyala->setText(QStringLiteral("Sgk İşlem No Kopyala"));
    btnEReceteNoKopyala->setVisible(false);
    btnReceteArkasiYazdir->setVisible(false);
    // aboutToShow comes however the menu is opened, including from btnDetay, which MenuyuAyarla
    // gives the same menu. The result of BeforePopup is dropped here, so it can prepare the menu
    // but not keep it from opening.
    connect(ui->popRecete, &QMenu::aboutToShow, this, [this] { ui->popRecete->BeforePopup(ui->popRecete); });
    // Collections, payments, discounts and credit sales: the row's account.
    CariMenusu();
    // Runs before the menu shows: CariBaglami publishes the current row's account to the global
    // context and tells whether there is one. Without an account the menu still opens, with its
    // actions greyed out.
    popCari->BeforePopup = [this](QObject *) {
        const bool var = CariBaglami();
        for (QAction *a : popCari->actions())
            if (!a->isSeparator())
                a->setEnabled(var);
        return true;
    };
    connect(popCari, &QMenu::aboutToShow, this, [this] { popCari->BeforePopup(popCari); });
    // The tab signal has not fired for the summary, so its filters and menu state are set by hand.
    FiltreleriAyarla();
    MenuyuAyarla(skOzet);
}

// Lists a tab's visible fields with their captions, in display order. SekmeYukle uses the list
// three times, for the captions, for the column order and to hide whatever is not in it. Adding a
// pair here is thus enough to show a field the rows already have; a listed field that the rows
// lack is passed over by SutunSirasi. The summary has no list and returns an empty one.
QList<QPair<QString, QString>> TFKasaRapor::Sutunlar(TSekme aSekme)
{
    using L = QList<QPair<QString, QString>>;
    // The captions contain Turkish letters, so the literals are converted as UTF-8.
    const auto p = [](const char *a, const char *b) { return qMakePair(QString::fromUtf8(a), QString::fromUtf8(b)); };
    switch (aSekme) {
    case skPerakende:
        return L{p("IslemTarihi", "İşlem Tarihi"), p("Kullanici", "Kullanıcı"), p("UrunAdi", "Ürün Adı"),
                 p("Tutar", "Tutar"), p("KarOrani", "Kar Oran"), p("KdvOrani", "Kdv Oran"),
                 p("UrunGrubu", "Ürün Grubu"), p("KarTutariKdvsiz", "Kar Tutarı (KDVSİZ)"), p("OkcState", "Okc Durumu")};
    case skRecete:
        return L{p("Kullanici", "Kullanıcı"),
                 p("KurumAdi", "Kurum"),
                 p("IslemTarihi", "İşlem Tarihi"),
                 p("ReceteTipi", "Reçete Tipi"),
                 p("Aciklama", "Açıklama"),
                 p("SgkToplamTutar", "Sgk Toplam Tutar"),
                 p("SgkOdenecekTutar", "Sgk Ödenecek Tutar"),
                 p("EczOdenecekTutar", "Ecz. Ödenecek Tutar"),
                 p("ToplamTutar", "Toplam Tutar"),
                 p("OdenecekTutar", "Ödenecek Tutar"),
                 p("RecBrutToplam", "Rec.Brüt Toplam"),
                 p("EczIskontoToplam", "Ecz. İsk. Toplam"),
                 p("FiyatFarkiToplam", "Fiyat Farkı"),
                 p("Hkp", "Hkp"),
                 p("HkpMaastan", "Hkp Maaştan"),
                 p("HastadanAlinan", "(HKP+Fiyat Farkı)Hastadan Alınan"),
                 p("MuayeneKatilim", "Muayene Katılım"),
                 p("ReceteKatilim", "Recete Katılım"),
                 p("MuayeneUcreti", "(Mu.Kat+Reç.Kat)Muayene Ücreti"),
                 p("KarTutariKdvsiz", "Kar Tutarı"),
                 p("OkcState", "OKC Durumu")};
    case skNakitTahsilat:
    case skNakitOdeme:
        return L{p("IslemTarihi", "İşlem Tarihi"), p("FisTipi", "İşlem Yeri"), p("Aciklama", "Açıklama"),
                 p("Tutar", "Tutar"), p("Kullanici", "Kullanıcı")};
    case skKrediliTahsilat:
    case skKrediliOdeme:
        // CalcBankaAdi is no field of the query: SekmeYukle adds it from BankaPosNo before the
        // columns are put in order.
        return L{p("IslemTarihi", "İşlem Tarihi"), p("FisTipi", "İşlem Yeri"), p("Aciklama", "Açıklama"),
                 p("CalcBankaAdi", "Banka Adı"), p("Tutar", "Tutar"), p("Kullanici", "Kullanıcı")};
    case skVeresiye:
        // This tab has its own statement and field names, hence Tarih here where the other lists
        // have IslemTarihi.
        return L{p("Tarih", "Tarih"), p("Aciklama", "Açıklama"), p("Tutar", "Tutar"), p("Kullanici", "Kullanıcı")};
    case skIskonto:
        return L{p("IslemTarihi", "İşlem Tarihi"), p("Aciklama", "Açıklama"), p("IskontoTutar", "Iskonto Tutar"),
                 p("ToplamTutar", "Toplam Tutar"), p("AlinanTutar", "Alınan Tutar"), p("Kullanici", "Kullanıcı")};
    case skSatisIade:
        return L{p("IslemTarihi", "İşlem Tarihi"), p("Aciklama", "Açıklama"), p("Tutar", "Tutar"),
                 p("Kullanici", "Kullanıcı")};
    case skDetay:
        // These names must equal the field names that SekmeYukle gives the daily rows; a name that
        // differs would leave its column hidden.
        return L{p("IslemTarihi", "İşlem Tarihi"),     p("PerakendeToplam", "Perakende Top."),
                 p("RecBrutToplam", "Reç. Brüt Top."), p("HastadanAlinan", "Hastadan Alınan"),
                 p("MuayeneUcreti", "Muayene Ücreti"), p("IskontoToplam", "İskonto Toplam"),
                 p("VeresiyeSatis", "Veresiye Toplam"), p("KrediliSatis", "Kredili Satış Toplam"),
                 p("NakitOdeme", "Nakit Ödemeler"),    p("NakitTahsilat", "Nakit Tahsilatlar"),
                 p("SatisIade", "Satış İadeleri")};
    case skOzet:
        break;
    }
    return {};
}

bool TFKasaRapor::PublishContext()
{
    // When the base reports failure nothing more is published, and the caller gets the same false.
    if (!TFRaporEkrani::PublishContext())
        return false;
    // The returns list has no UrunAdi column, so the row's Aciklama is published as StokAdi for
    // the product menu.
    if (AktifSekme() == skSatisIade) {
        const int row = MasterGrid->currentIndex().row();
        GlobalContextList().SetValue(QStringLiteral("StokAdi"), dsMain->FieldValue(row, QStringLiteral("Aciklama")).toString());
    }
    return true;
}

// Publishes the account of the current row and returns whether there is one. Both context values
// are written in either case, so an account from a row chosen earlier cannot linger. A credit sale
// with CariId 0, for example, publishes "-1" and group "0" and returns false.
bool TFKasaRapor::CariBaglami()
{
    // The credit-sales list names its card CariId (0 for a sale without one).
    const bool veresiye = AktifSekme() == skVeresiye;
    const QString idAlani = veresiye ? QStringLiteral("CariId") : QStringLiteral("HiddenCariId");
    const QString grupAlani = veresiye ? QStringLiteral("CariGrubuId") : QStringLiteral("HiddenCariGrubuId");
    qlonglong cari = -1;
    int grup = 0;
    const int row = MasterGrid->currentIndex().row();
    // The column is checked as well as the row, because not every tab's rows carry an account
    // field and the grid may be empty or without a current row.
    if (dsMain->Active() && row >= 0 && row < dsMain->rowCount() && dsMain->FindColumn(idAlani) >= 0) {
        const QVariant id = dsMain->FieldValue(row, idAlani);
        // Null and ids below 1 count as no account; the group is read just for a real one, so the
        // two values belong together.
        if (!id.isNull() && id.toLongLong() >= 1) {
            cari = id.toLongLong();
            grup = dsMain->FieldValue(row, grupAlani).toInt();
        }
    }
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(cari));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    return cari > 0;
}

// Gives the grid and the btnDetay button the same menu, chosen by what a row stands for: a
// product, a prescription or an account. The summary and the detail tab have no menu, so the
// button is disabled there.
void TFKasaRapor::MenuyuAyarla(TSekme aSekme)
{
    kalmora::ui::TNorvik_cxPopupMenu *menu = nullptr;
    switch (aSekme) {
    case skPerakende:
    case skSatisIade: menu = popStok; break;
    case skRecete: menu = ui->popRecete; break;
    case skNakitTahsilat:
    case skNakitOdeme:
    case skKrediliTahsilat:
    case skKrediliOdeme:
    case skVeresiye:
    case skIskonto: menu = popCari; break;
    case skOzet:
    case skDetay: break;
    }
    actHareketYeri->setVisible(aSekme == skPerakende);
    // Just the retail and returns tabs list products, so the stock display is switched on for
    // those two.
    StokMevcuduGosterilsin = aSekme == skPerakende || aSekme == skSatisIade;
    MasterGrid->PopupMenu = menu;
    // The button is looked up by its object name, and a toolbar without it is accepted.
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay"))) {
        detay->setMenu(menu);
        detay->setEnabled(menu != nullptr);
    }
}

// Defined here and not in the class because unique_ptr needs the complete Ui to delete it, and Ui
// is complete just in this file.
TFKasaRapor::~TFKasaRapor() = default;

QString TFKasaRapor::SekmeAdi(TSekme aSekme)
{
    // In TSekme order. The names are more than tab titles: SekmeYukle and btnPrintClick look for a
    // print design with exactly this text, so renaming a tab also detaches it from its design. An
    // index outside the list gives an empty string.
    static const QStringList adlar{QStringLiteral("Özet Bilgi"),        QStringLiteral("Perakende Satışlar"),
                                   QStringLiteral("Reçeteli Satışlar"), QStringLiteral("Nakit Tahsilatlar"),
                                   QStringLiteral("Nakit Ödemeler"),    QStringLiteral("Kredili Tahsilatlar"),
                                   QStringLiteral("Kredili Ödemeler"),  QStringLiteral("Veresiye Satışlar"),
                                   QStringLiteral("İskonto Girişleri"), QStringLiteral("Satış İadeleri"),
                                   QStringLiteral("Detay Bilgi")};
    return adlar.value(aSekme);
}

TFKasaRapor::TSekme TFKasaRapor::AktifSekme() const
{
    // indexOf gives -1 when the current page is not in Sekmeler, and qMax turns that into 0, the
    // summary.
    return TSekme(qMax(0, int(Sekmeler.indexOf(RaporPageControl->currentWidget()))));
}

void TFKasaRapor::FiltreleriAyarla()
{
    const TSekme s = AktifSekme();
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    // Missing program parameters count as no OKC in use.
    const bool okc = p && (p->UseOKCPerakende || p->UseOKCRecete);
    const auto goster = [](QWidget *w, bool aGoster) {
        // The caption has to follow its control, or a label would stay behind in the filter panel
        // without its box.
        w->setVisible(aGoster);
        if (QLabel *l = StokRaporKontrolleri::Etiketi(w))
            l->setVisible(aGoster);
    };
    const bool satis = s == skPerakende || s == skRecete;
    goster(ui->cbxKullanici, satis || s == skIskonto || s == skSatisIade);
    // On the summary tab this box and chkVeresiye are left as the previous tab had them, while
    // cbxKullanici is hidden there.
    if (s != skOzet)
        goster(ui->cbxOkcDurumu, satis && okc);
    if (s != skOzet)
        goster(ui->chkVeresiye, s == skNakitTahsilat);
    // This covers the summary too, which the condition above leaves out: with no OKC in use the
    // box is hidden on every tab.
    if (!okc)
        goster(ui->cbxOkcDurumu, false);
}

void TFKasaRapor::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // The summary is read on each run, whichever tab is active, so a later switch to it shows
    // FOzet without another query.
    FOzet = FKasaRaporService->GetOzetBilgi(ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date());
    OzetiGoster();
    // Must be set before SekmeYukle, which returns without fetching any rows while it is false.
    // From here on a change of tab loads its rows by itself.
    FRaporAlindi = true;
    SekmeYukle();
}

void TFKasaRapor::OzetiGoster()
{
    const TOzetBilgiDto &o = FOzet;
    // Twelve values in the order of the boxes built in the constructor. NakitTahsilatToplam and
    // NakitOdemeToplam appear twice on purpose of layout: at 2 and 3 for the top row, and at 9 and
    // 10 above the cash balance.
    const double degerler[] = {o.PerakendeBrutToplam, o.ReceteBrutToplam,         o.NakitTahsilatToplam,
                               o.NakitOdemeToplam,    o.KrediKartiTahsilatToplam, o.KrediKartiOdemeToplam,
                               o.VeresiyeToplam,      o.IskontoToplam,            o.SatisIadeToplam,
                               o.NakitTahsilatToplam, o.NakitOdemeToplam,         o.KasaMevcut};
    for (int i = 0; i < Tutarlar.size(); ++i)
        Tutarlar.at(i)->setText(para(degerler[i]));
    ui->lblAdet->setText(QString::number(o.PerakendeToplamSatisSayisi));
    ui->lblToplamReceteSayisi->setText(QString::number(o.ToplamReceteSayisi));
    ui->lblNakitReceteSayisi->setText(QString::number(o.ToplamNakitReceteSayisi));
    // Appends a slice and then replaces its label with name and amount, such as "Veresiye Toplam
    // 1.234,50 ₺". The plain name goes into the "ad" property for Dilimler.
    const auto dilim = [](QPieSeries *aSeri, const QString &aAd, QColor aRenk, double aDeger) {
        QPieSlice *s = aSeri->append(aAd, aDeger);
        s->setColor(aRenk);
        s->setLabel(aAd + QStringLiteral(" ") + QLocale(QLocale::Turkish).toString(aDeger, 'f', 2) + QStringLiteral(" ₺"));
        s->setProperty("ad", aAd);
    };
    const QColor kahve(165, 42, 42), altin(255, 215, 0), lacivert(0, 0, 139), gri(119, 136, 153);
    // The slices are appended below, so without this each run would add a second set to the pies.
    for (QPieSeries *s : FGrafikler)
        s->clear();
    dilim(FGrafikler[0], QStringLiteral("K.K Tah. Toplam"), kahve, o.PerakendeKrediliSatisToplam);
    dilim(FGrafikler[0], QStringLiteral("Nakit Tah. Toplam"), altin, o.PerakendeNakitTahsilatToplam);
    dilim(FGrafikler[0], QStringLiteral("Veresiye Toplam"), lacivert, o.PerakendeVeresiyeToplam);
    dilim(FGrafikler[1], QStringLiteral("Brüt Toplam"), gri, o.PerakendeBrutToplam);
    dilim(FGrafikler[1], QStringLiteral("İskonto Toplam"), gri, o.PerakendeIskontoToplam);
    // Worked out here and not taken from the service: a gross of 1000 with a discount of 50 gives
    // a net slice of 950.
    dilim(FGrafikler[1], QStringLiteral("Net Toplam"), gri, o.PerakendeBrutToplam - o.PerakendeIskontoToplam);
    dilim(FGrafikler[2], QStringLiteral("K.K Tah. Toplam"), kahve, o.ReceteKrediliTahsilatToplam);
    dilim(FGrafikler[2], QStringLiteral("Nakit Tah. Toplam"), altin, o.ReceteNakitTahsilatToplam);
    dilim(FGrafikler[2], QStringLiteral("Veresiye Toplam"), lacivert, o.ReceteVeresiyeToplam);
    dilim(FGrafikler[3], QStringLiteral("Reçete Brüt Toplam"), gri, o.ReceteBrutToplam);
    dilim(FGrafikler[3], QStringLiteral("İskonto Toplam"), gri, o.ReceteIskontoToplam);
    dilim(FGrafikler[3], QStringLiteral("Hastadan alınan"), altin, o.HastadanAlinanToplam);
    dilim(FGrafikler[3], QStringLiteral("Muayene Ücreti"), altin, o.MuayeneUcretiToplam);
    // The sum of the two slices before it: 30 and 12 give 42.
    dilim(FGrafikler[3], QStringLiteral("H.Alinan + Mu.Ucreti"), kahve, o.HastadanAlinanToplam + o.MuayeneUcretiToplam);
    dilim(FGrafikler[3], QStringLiteral("Nakit Reçete Toplam"), gri, o.NakitReceteToplam);
    dilim(FGrafikler[3], QStringLiteral("Kurum Karşıladığı"), gri, o.KurumKarsiladigiToplam);
}

QList<QPair<QString, double>> TFKasaRapor::Dilimler(int aGrafik) const
{
    QList<QPair<QString, double>> r;
    // A pie number outside the four gives an empty list; otherwise the slices come back in the
    // order OzetiGoster added them, with plain names and unformatted values.
    if (aGrafik >= 0 && aGrafik < FGrafikler.size())
        for (QPieSlice *s : FGrafikler.at(aGrafik)->slices())
            r << qMakePair(s->property("ad").toString(), s->value());
    return r;
}

// Brings the active tab up to date, both after a run and on each change of tab. Filters, menu,
// design and grid position are set even before the first report; rows are loaded just once
// FRaporAlindi is set.
void TFKasaRapor::SekmeYukle()
{
    const TSekme s = AktifSekme();
    FiltreleriAyarla();
    MenuyuAyarla(s);
    // The label is shared with the detail tab, which writes the cash balance into it; clearing it
    // keeps that text from showing on another tab.
    if (s != skDetay)
        lblStokMevcudu->clear();
    // Selects the print design named like the tab. The match is exact and case-sensitive, and
    // without one the current choice stays.
    if (const int i = cbxRaporTasarim->findText(SekmeAdi(s), Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
    if (s == skOzet) {
        // The summary's one row is the tab's result (printed as its rows).
        MasterGrid->hide();
        // Before the first run there is nothing to show. Afterwards the stored FOzet is turned
        // into a one-row result, with no new query.
        if (FRaporAlindi) {
            Goster(OzetVeriSeti());
            ++FYuklemeSayisi;
        }
        return;
    }
    // The grid into the active tab.
    Sekmeler.at(s)->layout()->addWidget(MasterGrid);
    // The summary tab hides the grid explicitly, and moving it into another layout does not undo
    // that.
    MasterGrid->show();
    if (!FRaporAlindi)
        return;
    // The period is taken from the date boxes at each load, not remembered from the last press of
    // the button.
    const QDate bas = ui->dtBaslangicTarihi->Date(), bit = ui->dtBitisTarihi->Date();
    TRaporVeriSeti rows;
    if (s == skDetay) {
        // The daily rows come ready from the service as objects, so the fields are described here
        // by hand, and the values in the loop below must follow the same order.
        const TDetayBilgiListesi l = FKasaRaporService->GetDetayBilgiListesi(bas, bit);
        rows.Adi = RaporSorgusu::KRaporHareketleri;
        rows.Alanlar = {{QStringLiteral("IslemTarihi"), QMetaType::QDate},      {QStringLiteral("PerakendeToplam"), QMetaType::Double},
                        {QStringLiteral("RecBrutToplam"), QMetaType::Double},   {QStringLiteral("HastadanAlinan"), QMetaType::Double},
                        {QStringLiteral("MuayeneUcreti"), QMetaType::Double},   {QStringLiteral("IskontoToplam"), QMetaType::Double},
                        {QStringLiteral("VeresiyeSatis"), QMetaType::Double},   {QStringLiteral("KrediliSatis"), QMetaType::Double},
                        {QStringLiteral("NakitOdeme"), QMetaType::Double},      {QStringLiteral("NakitTahsilat"), QMetaType::Double},
                        {QStringLiteral("SatisIade"), QMetaType::Double}};
        for (const TDetayBilgiDto &g : l.Gunler)
            rows.Satirlar << QVariantList{g.IslemTarihi,   g.PerakendeToplam, g.RecBrutToplam, g.HastadanAlinan,
                                          g.MuayeneUcreti, g.IskontoToplam,   g.VeresiyeSatis, g.KrediliSatis,
                                          g.NakitOdeme,    g.NakitTahsilat,   g.SatisIade};
        // Without a single day the average would divide by zero. It is taken over the days
        // returned, not over the calendar span: a balance of 3000 over 30 rows shows "3.000,00"
        // and "100,00".
        if (!l.Gunler.isEmpty()) {
            const QLocale tr(QLocale::Turkish);
            lblStokMevcudu->setText(QStringLiteral("Kasa Mevcudu : %1 TL. --- %2 günlük ortalama : %3 TL ")
                                        .arg(tr.toString(l.KasaMevcudu, 'f', 2))
                                        .arg(l.Gunler.size())
                                        .arg(tr.toString(l.KasaMevcudu / l.Gunler.size(), 'f', 2)));
            lblStokMevcudu->show();
        }
    } else if (s == skVeresiye) {
        // The credit-sales statement takes just the period; the user, OKC and row-type filters do
        // not apply to it.
        const TRaporSorgu q = TKasaRaporService::GetKasaVeresiyeRaporSorgusu(bas, bit);
        rows = SorguCalistir(q.Sql, q.Params);
    } else {
        // Indexed by TSekme. The zeros at 0 and 7 are placeholders for the summary and the credit
        // sales, which the branches above handle, and the detail tab at 10 has no entry for the
        // same reason. A new list tab must get its type at its own position.
        static const int tipler[] = {0, krltPerakendeSatis, krltReceteliSatis, krltNakitTahsilat, krltNakitOdeme,
                                     krltKrediliTahsilat, krltKrediliOdeme, 0, krltIskontoGiris, krltSatisIade};
        // A hidden OKC box passes an empty list, so a choice made on one tab does not filter
        // another tab unseen. isVisible is also false while the window itself is not shown.
        const TRaporSorgu q = TKasaRaporService::GetKasaRaporSorgusu(bas, bit, K::Secili(ui->cbxKullanici),
                                                                     ui->cbxOkcDurumu->isVisible() ? K::Secili(ui->cbxOkcDurumu) : QList<int>{},
                                                                     tipler[s], ui->chkVeresiye->isChecked());
        rows = SorguCalistir(q.Sql, q.Params);
        // Applies where the rows have a BankaPosNo. It must come before SutunSirasi: k is valid
        // for the present field order, and CalcBankaAdi has to exist before it can be put in its
        // place.
        if (const int k = AlanSirasi(rows, QStringLiteral("BankaPosNo")); k >= 0)
            AlanEkle(rows, QStringLiteral("CalcBankaAdi"), [k](const QVariantList &r) { return BankaAdi(r.value(k).toInt()); });
    }
    const QList<QPair<QString, QString>> sutunlar = Sutunlar(s);
    QStringList sira;
    // Captions are rebuilt from nothing for each tab, because the same field can be titled
    // differently: KarTutariKdvsiz is "Kar Tutarı (KDVSİZ)" for retail sales and "Kar Tutarı" for
    // prescriptions.
    FDataSourceColumnsList.clear();
    for (const auto &[alan, baslik] : sutunlar) {
        sira << alan;
        FDataSourceColumnsList.insert(alan, baslik);
    }
    SutunSirasi(rows, sira);
    // Whatever the tab has beyond its columns is there for its menus.
    HiddenFieldsList.clear();
    // Hidden fields remain in the data: CariBaglami still reads HiddenCariId from the row,
    // although the user sees no such column.
    for (const TRaporVeriAlani &a : rows.Alanlar)
        if (!sira.contains(a.Adi))
            HiddenFieldsList << a.Adi;
    // Captions, order and hidden fields must be complete by now. The rows are moved away and may
    // not be used after this call.
    Goster(std::move(rows));
    ++FYuklemeSayisi;
}

// Turns FOzet into a result with one row, so the summary can go through Goster like any list. It
// does not mirror the screen: KasaMevcut, VeresiyeToplam, IskontoToplam and the three counts are
// not in it, while the two CariHareket amounts are found here and on no box.
TRaporVeriSeti TFKasaRapor::OzetVeriSeti() const
{
    const TOzetBilgiDto &o = FOzet;
    TRaporVeriSeti v;
    v.Adi = RaporSorgusu::KRaporHareketleri;
    // Name and value stand in one pair, so a field cannot get out of step with its amount when
    // entries are added or moved.
    const QList<QPair<const char *, double>> alanlar{
        {"PerakendeBrutToplam", o.PerakendeBrutToplam},
        {"PerakendeIskontoToplam", o.PerakendeIskontoToplam},
        {"PerakendeKrediliSatisToplam", o.PerakendeKrediliSatisToplam},
        {"PerakendeNakitTahsilatToplam", o.PerakendeNakitTahsilatToplam},
        {"PerakendeVeresiyeToplam", o.PerakendeVeresiyeToplam},
        {"ReceteBrutToplam", o.ReceteBrutToplam},
        {"ReceteNakitTahsilatToplam", o.ReceteNakitTahsilatToplam},
        {"ReceteVeresiyeToplam", o.ReceteVeresiyeToplam},
        {"ReceteIskontoToplam", o.ReceteIskontoToplam},
        {"ReceteKrediliTahsilatToplam", o.ReceteKrediliTahsilatToplam},
        {"KurumKarsiladigiToplam", o.KurumKarsiladigiToplam},
        {"NakitReceteToplam", o.NakitReceteToplam},
        {"HastadanAlinanToplam", o.HastadanAlinanToplam},
        {"MuayeneUcretiToplam", o.MuayeneUcretiToplam},
        {"SatisIadeToplam", o.SatisIadeToplam},
        {"KrediKartiOdemeToplam", o.KrediKartiOdemeToplam},
        {"KrediKartiTahsilatToplam", o.KrediKartiTahsilatToplam},
        {"NakitTahsilatToplam", o.NakitTahsilatToplam},
        {"NakitOdemeToplam", o.NakitOdemeToplam},
        {"CariHareketKrediKartiTahsilatToplam", o.CariHareketKrediKartiTahsilatToplam},
        {"CariHareketNakitTahsilatToplam", o.CariHareketNakitTahsilatToplam}};
    QVariantList satir;
    for (const auto &[ad, deger] : alanlar) {
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), QMetaType::Double, 0};
        satir << deger;
    }
    v.Satirlar << satir;
    return v;
}

void TFKasaRapor::btnPrintClick()
{
    const TSekme s = AktifSekme();
    // The summary is read afresh for each print; a list tab is loaded here just when no report has
    // been run yet, and otherwise prints the rows it has.
    if (s == skOzet || !FRaporAlindi)
        btnShowReportClick();
    // Names and values alternate. A QDateTime made with a null QTime stands at midnight, so a
    // period ending on 31 March is passed as 31 March 00:00.
    EkliYazdir({}, {QStringLiteral("RaporBaslangicTarih"), QDateTime(ui->dtBaslangicTarihi->Date(), QTime()),
                    QStringLiteral("RaporBitisTarih"), QDateTime(ui->dtBitisTarihi->Date(), QTime())});
    // Selects the tab's own design once more after printing, in case the selection has changed
    // meanwhile; s was taken before the run, so it is still the tab that was printed.
    if (const int i = cbxRaporTasarim->findText(SekmeAdi(s), Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

void TFKasaRapor::ExcelAktar()
{
    // The summary has no visible grid to export, and a grid that is not on screen is not exported
    // either; both cases return without a message.
    if (AktifSekme() == skOzet || !MasterGrid->isVisible())
        return;
    TFRaporEkrani::ExcelAktar();
}
