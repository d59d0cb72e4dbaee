/*
 * Window that applies price files to the database and lets the user take over recommended prices
 * of non-drug products. Its jobs pass through Calistir, which admits them by FDurum and shows
 * their errors, and through Arkaplanda, which hands a connection and a progress object to a fresh
 * TIegmGuncellemeService. An import ends in SonucuGoster, which fills FFiyatlar, FItriyat and
 * FBulunamayan; the grids are redrawn from these lists under the current filters. Ticks live in
 * the Selected fields of the lists, not in the grids, and the price and card jobs read them there.
 */
#include "stock/forms/FiegmGuncelle.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/VeritabaniHatasi.h"
#include "db/connection/DataConnection.h"
#include "data/StokGrupServices.h"
#include "stock/FiyatSunucusu.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace FiyatAraclari;

namespace {

QPushButton *dugme(QWidget *aParent, const char *aName, const QString &aCaption)
{
    auto *b = new QPushButton(aCaption, aParent);
    b->setObjectName(QString::fromLatin1(aName));
    return b;
}

kalmora::ui::TNorvik_cxGrid *grid(QWidget *aParent, const char *aName)
{
    auto *g = new kalmora::ui::TNorvik_cxGrid(aParent);
    g->setObjectName(QString::fromLatin1(aName));
    return g;
}

// The engine's record steps on the progress window; its stop button ends the
// run after the last committed step, where the next run resumes.
std::function<void(int, int)> ilerleme(IProgress &aIlerleme)
{
    // The progress object is captured by reference, so the returned function must not be used
    // after the job that owns it has ended. The service reports the total first and the position
    // second.
    return [&aIlerleme](int aToplam, int aKonum) {
        aIlerleme.SetMax(aToplam);
        aIlerleme.Update(aKonum, QString());
        if (aIlerleme.Aborted())
            throw EAbort(QStringLiteral("Durduruldu"));
    };
}

const QString kMudahale = QStringLiteral("     Müdahele için seçmelisiniz.");

} // namespace

TFiegmGuncelle::TFiegmGuncelle(QWidget *aOwner)
    : TFRepoForm(aOwner),
      FDurum(QStringLiteral("Fiyat Güncellemesi bitmeden başka işlem yapmayınız."),
             QStringLiteral("Fiyat Güncellemesi bitmeden kapatmayınız.")),
      FStokModel(new kalmora::ui::TGridModel(this)),
      FFiyatModel(new kalmora::ui::TGridModel(this)),
      FItriyatModel(new kalmora::ui::TGridModel(this)),
      FBulunamayanModel(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FiegmGuncelle"));
    setWindowTitle(QStringLiteral("Güncelleme Sonuç Listesi"));

    gbMudahale = new QGroupBox(kMudahale, this);
    gbMudahale->setObjectName(QStringLiteral("gbMudahale"));
    gbMudahale->setCheckable(true);
    gbMudahale->setChecked(false);
    cbDosyalar = new QComboBox(gbMudahale);
    cbDosyalar->setObjectName(QStringLiteral("cbDosyalar"));
    btnFiyatGetir = dugme(gbMudahale, "btnFiyatGetir", QStringLiteral("Fiyat Getir"));
    auto *mudahale = new QFormLayout(gbMudahale);
    mudahale->addRow(QStringLiteral("Alınan Fiyat Dosyaları"), cbDosyalar);
    mudahale->addRow(QString(), btnFiyatGetir);
    btnTumFiyatlariAl = dugme(this, "btnTumFiyatlariAl", QStringLiteral("Tüm Fiyatları Al"));

    gvStok = grid(this, "gvStok");
    gvFiyat = grid(this, "gvFiyat");
    gvItriyat = grid(this, "gvItriyat");
    gvBulunamayan = grid(this, "gvBulunamayan");
    pcIlac = new QTabWidget(this);
    pcIlac->addTab(gvStok, QStringLiteral("Stok Listesi"));
    pcIlac->addTab(gvFiyat, QStringLiteral("Fiyat Değişikliği"));
    pcIlacDisi = new QTabWidget(this);
    pcIlacDisi->addTab(gvItriyat, QStringLiteral("Tavsiye Edilen Ürün Fiyatları"));
    pcIlacDisi->addTab(gvBulunamayan, QStringLiteral("Bulunamayan Tavsiye Edilen Ürünler"));
    pcAna = new QTabWidget(this);
    pcAna->addTab(pcIlac, QStringLiteral("Ilaç"));
    pcAna->addTab(pcIlacDisi, QStringLiteral("İlaç Dışı"));
    QFont kalin = pcAna->tabBar()->font();
    kalin.setBold(true);
    pcAna->tabBar()->setFont(kalin);

    lblYeniStok = new QLabel(QStringLiteral("0"), this);
    lblBirlestirilen = new QLabel(QStringLiteral("0"), this);
    lblFiyatiDegisen = new QLabel(QStringLiteral("0"), this);
    lcbFirma = new QComboBox(this);
    lcbFirma->setObjectName(QStringLiteral("lcbFirma"));
    auto kutu = [this](const char *aName, const QString &aCaption) {
        auto *c = new QCheckBox(aCaption, this);
        c->setObjectName(QString::fromLatin1(aName));
        return c;
    };
    chkFiyatiDusen = kutu("chkFiyatiDusen", QStringLiteral("Fiyatı Düşen Ürünler"));
    chkZamAlan = kutu("chkZamAlan", QStringLiteral("Zam Alan Ürünler"));
    chkIleriTarihli = kutu("chkIleriTarihli", QStringLiteral("İleri Tarihte Fiyatı Değişen Ürünler"));
    chkFiyatDusus = new QCheckBox(QStringLiteral("Fiyat düşüşlerinde onay al"), this);
    chkFiyatDusus->setObjectName(QStringLiteral("chkFiyatDusus"));
    chkFiyatDusus->setChecked(true);
    btnFiyatlariGuncelle = dugme(this, "btnFiyatlariGuncelle", QStringLiteral("Seçili Ürünlerin Fiyatlarını Güncelle"));
    btnKartAc = dugme(this, "btnKartAc", QStringLiteral("Seçili Stoklara Kart Aç"));
    btnHepsiniSec = dugme(this, "btnHepsiniSec", QStringLiteral("Hepsini Seç"));
    btnSecilenleriKaldir = dugme(this, "btnSecilenleriKaldir", QStringLiteral("Seçilenleri Kaldır"));
    btnCik = dugme(this, "btnCik", QStringLiteral("Çık"));

    auto *sayilar = new QFormLayout;
    sayilar->addRow(QStringLiteral("Yeni Eklenen Stok Sayısı"), lblYeniStok);
    sayilar->addRow(QStringLiteral("Birleştirilen Stok Sayısı"), lblBirlestirilen);
    sayilar->addRow(QStringLiteral("Fiyatı Değişen Stok Sayısı"), lblFiyatiDegisen);
    auto *sag = new QVBoxLayout;
    sag->addWidget(gbMudahale);
    sag->addWidget(btnTumFiyatlariAl);
    sag->addLayout(sayilar);
    auto *filtre = new QGroupBox(QStringLiteral("Fiyat Filtre Seçeneği"), this);
    auto *filtreDuzeni = new QVBoxLayout(filtre);
    filtreDuzeni->addWidget(chkFiyatiDusen);
    filtreDuzeni->addWidget(chkZamAlan);
    filtreDuzeni->addWidget(chkIleriTarihli);
    sag->addWidget(filtre);
    auto *firma = new QFormLayout;
    firma->addRow(QStringLiteral("Firması"), lcbFirma);
    sag->addLayout(firma);
    sag->addWidget(chkFiyatDusus);
    sag->addWidget(btnHepsiniSec);
    sag->addWidget(btnSecilenleriKaldir);
    sag->addWidget(btnFiyatlariGuncelle);
    sag->addWidget(btnKartAc);
    sag->addStretch();
    sag->addWidget(btnCik);
    auto *ana = new QHBoxLayout(this);
    ana->addWidget(pcAna, 1);
    ana->addLayout(sag);

    auto mudahaleDegisti = [this](bool aAcik) {
        cbDosyalar->setEnabled(aAcik);
        btnFiyatGetir->setEnabled(aAcik);
    };
    connect(gbMudahale, &QGroupBox::toggled, this, mudahaleDegisti);
    // Called once by hand: the box was unchecked before the signal was connected, so toggled has
    // not told the handler about the starting state.
    mudahaleDegisti(false);
    connect(btnFiyatGetir, &QPushButton::clicked, this, &TFiegmGuncelle::btnFiyatGetirClick);
    connect(btnTumFiyatlariAl, &QPushButton::clicked, this, &TFiegmGuncelle::btnTumFiyatlariAlClick);
    connect(btnFiyatlariGuncelle, &QPushButton::clicked, this, &TFiegmGuncelle::btnFiyatlariGuncelleClick);
    connect(btnKartAc, &QPushButton::clicked, this, &TFiegmGuncelle::btnKartAcClick);
    connect(btnHepsiniSec, &QPushButton::clicked, this, &TFiegmGuncelle::btnHepsiniSecClick);
    connect(btnSecilenleriKaldir, &QPushButton::clicked, this, &TFiegmGuncelle::btnSecilenleriKaldirClick);
    // Leaves by way of FormCloseQuery, so the button is refused during a running job just as
    // closing the window is.
    connect(btnCik, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery())
            SetModalResult(mrCancel);
    });

    // Filled without rows, so the grid has its columns and captions before the first import.
    Doldur(gvStok, FStokModel, {QStringLiteral("Barkod"), QStringLiteral("Adi"), QStringLiteral("Aciklama")},
           {QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Açıklama")}, {});
    FiyatlariGoster();
    // A fall in blue, a rise in red.
    gvFiyat->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        // Returning false leaves the cell to the normal drawing. An Artis of -3 is drawn blue, 3
        // red, and 0 keeps the default colour.
        const int artis = FFiyatModel->FieldValue(aRow, QStringLiteral("Artis")).toInt();
        if (artis == 0)
            return false;
        aText = artis < 0 ? QColor(Qt::blue) : QColor(Qt::red);
        return true;
    };
    // The three boxes exclude each other; any change shows the lists again.
    for (QCheckBox *c : {chkFiyatiDusen, chkZamAlan, chkIleriTarihli})
        connect(c, &QCheckBox::toggled, this, [this, c](bool aIsaretli) {
            // Unticking another box raises its own toggled signal with false. That inner call
            // skips this loop, so the boxes do not untick each other in turn, but it does redraw
            // the lists; moving the tick from one box to another therefore draws them twice.
            if (aIsaretli)
                for (QCheckBox *diger : {chkFiyatiDusen, chkZamAlan, chkIleriTarihli})
                    if (diger != c)
                        diger->setChecked(false);
            ListeleriGoster();
            FiyatlariGoster();
        });
    // Connected before FirmalariYukle fills the box, so adding the first entry already triggers a
    // redraw, at that point of empty lists.
    connect(lcbFirma, &QComboBox::currentIndexChanged, this, [this] { ListeleriGoster(); });
    connect(pcAna, &QTabWidget::currentChanged, this, [this] {
        FiltreDurumu();
        ListeleriGoster();
    });
    // Changing the inner drug page needs no redraw, because FiyatlariGoster filters without regard
    // to the visible page. The non-drug pages below do need one: ListeleriGoster filters just the
    // page in view.
    connect(pcIlac, &QTabWidget::currentChanged, this, &TFiegmGuncelle::FiltreDurumu);
    connect(pcIlacDisi, &QTabWidget::currentChanged, this, [this] { ListeleriGoster(); });
    FirmalariYukle();
    ListeleriGoster();
    FiltreDurumu();
    DosyalariListele();
    resize(1100, 680);
}

TFiegmGuncelle::~TFiegmGuncelle() = default;

// The folder name is appended without a separator, so DataPath() has to end with one.
QString TFiegmGuncelle::FiyatKlasoru()
{
    return TAppManager::GetInstance().DataPath() + QStringLiteral("Fiyat/");
}

// The import starts on the first show and not on later ones. The zero timer lets the show event
// finish before the long job begins. FBasVersiyonNo and FBitVersiyonNo must be set before the
// window is shown; with both at 0 nothing starts.
void TFiegmGuncelle::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FBasladi)
        return;
    FBasladi = true;
    if (FBasVersiyonNo > 0 || FBitVersiyonNo > 0)
        QTimer::singleShot(0, this, [this] { IceAktar(FBasVersiyonNo, FBitVersiyonNo); });
}

// Lists the price files on disk whose names are a number or "tumu", in upper or lower case:
// 123.fiy and TUMU.FIY are taken, 12a.fiy is not. btnFiyatGetirClick relies on this form when it
// reads a version from the name.
void TFiegmGuncelle::DosyalariListele()
{
    static const QRegularExpression uygun(QStringLiteral("^(\\d+|tumu)\\.fiy$"), QRegularExpression::CaseInsensitiveOption);
    cbDosyalar->clear();
    QStringList adlar;
    for (const QString &ad : QDir(FiyatKlasoru()).entryList({QStringLiteral("*.fiy")}, QDir::Files))
        if (uygun.match(ad).hasMatch())
            adlar << ad;
    // Version order, the full list first.
    std::sort(adlar.begin(), adlar.end(), [](const QString &a, const QString &b) {
        // Compared as numbers, so 9.fiy comes before 10.fiy, which a text order would reverse.
        // "tumu" does not convert and counts as 0, which puts it ahead of the numbered files.
        return a.section(QLatin1Char('.'), 0, 0).toInt() < b.section(QLatin1Char('.'), 0, 0).toInt();
    });
    cbDosyalar->addItems(adlar);
}

// Built anew for each job on the connection that job was given, so a background job does not share
// the window's connection.
TIegmGuncellemeService TFiegmGuncelle::Servis(TDataConnection &aConnection) const
{
    return TIegmGuncellemeService(aConnection.Orm(), FiyatKlasoru(), KullaniciVeriKlasoru());
}

// No exception from aIs leaves this method; it is shown to the user instead. Callers can't tell
// from the return whether the work ran or succeeded, so those that need to know set a flag inside
// aIs, as IceAktar and btnTumFiyatlariAlClick do.
void TFiegmGuncelle::Calistir(const std::function<void()> &aIs)
{
    try {
        FDurum.Calistir(aIs);
    } catch (...) {
        HatayiGoster(std::current_exception());
    }
}

void TFiegmGuncelle::ListeleriGoster()
{
    // The positions matter below: Column(1) is Selected and Column(8) is IEGM. Captions and row
    // values follow the same order, so a column inserted here shifts all three places.
    const QStringList alanlar{QStringLiteral("Sira"),      QStringLiteral("Selected"),      QStringLiteral("Barkod"),
                              QStringLiteral("UrunAdi"),   QStringLiteral("Fiyat"),         QStringLiteral("YeniFiyat"),
                              QStringLiteral("DegisimTarihi"), QStringLiteral("ArtisOrani"), QStringLiteral("IEGM")};
    const QStringList basliklar{QString(),           QStringLiteral("Seç"),          QStringLiteral("Barkod"),
                                QStringLiteral("Ürün Adı"), QStringLiteral("Fiyat"),   QStringLiteral("Tavsiye Ed. Fiyat"),
                                QStringLiteral("Değişim Tar."), QStringLiteral("Artış O."), QStringLiteral("IEGM (Ödenir)")};
    // aListe must be a member of the window, not a local list: the change handler set below keeps
    // a reference to it long after this call has returned.
    auto goster = [&](kalmora::ui::TNorvik_cxGrid *aGrid, kalmora::ui::TGridModel *aModel, QList<TFiyatDto> &aListe) {
        // Only the list of the visible page is filtered.
        const bool filtreli = pcAna->currentWidget() == pcIlacDisi && pcIlacDisi->currentWidget() == aGrid;
        QList<QVariantList> satirlar;
        for (int i = 0; i < aListe.size(); ++i) {
            const TFiyatDto &d = aListe[i];
            if (!Gorunur(d, filtreli))
                continue;
            // Sira holds the index in the full list, not the row number. If the filter leaves just
            // the entry at index 3, it stands in grid row 0 with Sira 3, and a tick there reaches
            // aListe[3]. Barkodlar must have at least one element.
            satirlar << QVariantList{i, d.Selected, d.Barkodlar[0], d.UrunAdi, d.Fiyat, d.YeniFiyat, d.DegisimTarihi,
                                     d.ArtisOrani, d.IEGM};
        }
        Doldur(aGrid, aModel, alanlar, basliklar, satirlar, {QStringLiteral("Selected")});
        kalmora::ui::TGridColumn &sec = aModel->Column(1);
        sec.Properties = kalmora::ui::CheckBoxProperties;
        sec.OnValueChanged = [aModel, &aListe](int aRow) {
            const int sira = aModel->FieldValue(aRow, QStringLiteral("Sira")).toInt();
            // The range check covers a row whose Sira no longer fits, since entries are removed
            // from the lists before the grid is rebuilt.
            if (sira >= 0 && sira < aListe.size())
                aListe[sira].Selected = aModel->FieldValue(aRow, QStringLiteral("Selected")).toBool();
        };
        aModel->Column(8).Properties = kalmora::ui::CheckBoxProperties;
        aGrid->ApplyColumnProperties();
        aGrid->OnCustomDrawCell = [aModel](int aRow, QColor &, QColor &aText) {
            // Coloured by the difference of the two shown prices: from 20 to 18 is -2 and blue,
            // from 20 to 23 is 3 and red. Equal prices keep the default colour.
            const double fark = aModel->FieldValue(aRow, QStringLiteral("YeniFiyat")).toDouble()
                - aModel->FieldValue(aRow, QStringLiteral("Fiyat")).toDouble();
            if (fark == 0)
                return false;
            aText = fark < 0 ? QColor(Qt::blue) : QColor(Qt::red);
            return true;
        };
    };
    goster(gvItriyat, FItriyatModel, FItriyat);
    goster(gvBulunamayan, FBulunamayanModel, FBulunamayan);
}

// Redraws the price change page from FFiyatlar, which stays complete, so unticking a filter brings
// the rows back without a new import.
void TFiegmGuncelle::FiyatlariGoster()
{
    const QDate bugun = QDate::currentDate();
    QList<QVariantList> satirlar;
    for (const auto &f : FFiyatlar) {
        // Each condition drops a row that fails a ticked box. A rise needs an old price above 0,
        // so a first price, from 0 to 25, is not listed as one, while 10 to 12 is. A change dated
        // today does not count as a future one.
        if ((chkFiyatiDusen->isChecked() && !(f.EskiFiyat > f.YeniFiyat))
            || (chkZamAlan->isChecked() && !(f.EskiFiyat > 0 && f.EskiFiyat < f.YeniFiyat))
            || (chkIleriTarihli->isChecked() && !(f.Tarih > bugun)))
            continue;
        satirlar << QVariantList{f.Barkod, f.Adi, f.EskiFiyat, f.YeniFiyat, f.Tarih, f.Artis};
    }
    Doldur(gvFiyat, FFiyatModel,
           {QStringLiteral("Barkod"), QStringLiteral("Adi"), QStringLiteral("EskiFiyat"), QStringLiteral("YeniFiyat"),
            QStringLiteral("Tarih"), QStringLiteral("Artis")},
           {QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Eski Fiyat"), QStringLiteral("Yeni Fiyat"),
            QStringLiteral("Tarih"), QStringLiteral("Artış")},
           satirlar);
}

void TFiegmGuncelle::FirmalariYukle()
{
    lcbFirma->clear();
    // The blank first entry stands for no firm; SeciliFirma returns an empty text for it, which
    // the filter and the tick methods read as all firms.
    lcbFirma->addItem(QString(), QString());
    try {
        TStokFirmaService firmalar;
        QList<TStokFirma *> liste = firmalar.GetAllList();
        // localeAwareCompare sorts by the rules of the user's language; a plain comparison goes by
        // character codes and would put Ç, İ or Ş after Z.
        std::sort(liste.begin(), liste.end(),
                  [](const TStokFirma *a, const TStokFirma *b) { return a->Aciklama().localeAwareCompare(b->Aciklama()) < 0; });
        for (const TStokFirma *f : liste)
            lcbFirma->addItem(f->Aciklama(), f->Kod());
    } catch (const std::exception &e) {
        // A failure is logged and not shown. The box then has the blank entry at least, and the
        // window works without the firm filter.
        qWarning().noquote() << "firma listesi" << e.what();
    }
}

QString TFiegmGuncelle::SeciliFirma() const
{
    return lcbFirma->currentData().toString();
}

// The three boxes have a meaning on the non-drug pages and on the price change page, not on the
// stock list. Disabling does not untick them, so a filter set earlier still holds when the user
// comes back.
void TFiegmGuncelle::FiltreDurumu()
{
    const bool uygun = pcAna->currentWidget() == pcIlacDisi || pcIlac->currentWidget() == gvFiyat;
    for (QCheckBox *c : {chkFiyatiDusen, chkZamAlan, chkIleriTarihli})
        c->setEnabled(uygun);
}

// The firm is tested first, and then at most one price box, since the boxes exclude each other.
// With Fiyat 20 and YeniFiyat 18 an entry passes under chkFiyatiDusen and fails under chkZamAlan;
// with no box ticked the firm alone decides.
bool TFiegmGuncelle::Gorunur(const TFiyatDto &aDto, bool aSayfaFiltreli) const
{
    if (!aSayfaFiltreli)
        return true;
    if (!SeciliFirma().isEmpty() && aDto.FirmaKodStr != SeciliFirma())
        return false;
    if (chkFiyatiDusen->isChecked())
        return aDto.Fiyat > aDto.YeniFiyat;
    if (chkZamAlan->isChecked())
        return aDto.Fiyat < aDto.YeniFiyat;
    if (chkIleriTarihli->isChecked())
        return aDto.DegisimTarihi > QDate::currentDate();
    return true;
}

// The reference lets the tick methods change the list itself. The choice goes by the inner
// non-drug tab alone, whichever page pcAna shows.
QList<TFiyatDto> &TFiegmGuncelle::AktifListe()
{
    return pcIlacDisi->currentWidget() == gvBulunamayan ? FBulunamayan : FItriyat;
}

// Also used with an empty result to clear the window before an import. Each notice depends on its
// own field being filled, so such a call shows none.
void TFiegmGuncelle::SonucuGoster(const TIegmGuncellemeService::TSonuc &aSonuc)
{
    QList<QVariantList> stoklar;
    for (const auto &s : aSonuc.Stoklar)
        stoklar << QVariantList{s.Barkod, s.Adi, s.Aciklama};
    Doldur(gvStok, FStokModel, {QStringLiteral("Barkod"), QStringLiteral("Adi"), QStringLiteral("Aciklama")},
           {QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Açıklama")}, stoklar);
    // Stored before drawing, because FiyatlariGoster reads the member and not aSonuc. The same
    // holds for the two lists assigned ahead of ListeleriGoster.
    FFiyatlar = aSonuc.Fiyatlar;
    FiyatlariGoster();
    FItriyat = aSonuc.Itriyat;
    FBulunamayan = aSonuc.Bulunamayan;
    ListeleriGoster();
    lblYeniStok->setText(QString::number(aSonuc.YeniStokSayisi));
    lblBirlestirilen->setText(QString::number(aSonuc.BirlestirilenStokSayisi));
    // Counts the whole result, so the number stays the same when a filter shortens the grid.
    lblFiyatiDegisen->setText(QString::number(aSonuc.Fiyatlar.size()));
    if (!aSonuc.Uygulanan.isEmpty())
        Bildir(QStringLiteral("Stok ve Fiyat Bilgileri Güncellendi!"), aSonuc.Uygulanan.join(QStringLiteral(", ")),
               kBasariRengi);
    // Gives the number of rejected lines but quotes just the first: with 12 of them the text says
    // 12 and shows one.
    if (!aSonuc.Okunamayan.isEmpty())
        Bildir(QStringLiteral("Uygulanamayan Satırlar"),
               QStringLiteral("%1 satır uygulanamadı:\r\n%2").arg(aSonuc.Okunamayan.size()).arg(aSonuc.Okunamayan.first()),
               kUyariRengi);
    if (!aSonuc.BirlestirilemeyenDosyasi.isEmpty())
        Bildir(QStringLiteral("Stok Birleştirme"),
               QStringLiteral("Birleştirilemeyen stoklar: %1").arg(QDir::toNativeSeparators(aSonuc.BirlestirilemeyenDosyasi)),
               kUyariRengi);
    if (aSonuc.SorunluSeriVar)
        Bildir(QStringLiteral("Stok Birleştirme"),
               QStringLiteral("Sorunlu Birleştirilen Seriler Var. \r\n%1 Kaydedildi")
                   .arg(QDir::toNativeSeparators(KullaniciVeriKlasoru())),
               kUyariRengi);
}

void TFiegmGuncelle::IceAktar(int aBas, int aBit)
{
    // Calistir can turn the work away while another job is running. The flag tells that case from
    // a run that started, so the follow-up does not touch the ticks during someone else's job.
    bool calisti = false;
    Calistir([&] {
        calisti = true;
        FItriyat.clear();
        FBulunamayan.clear();
        SonucuGoster({});
        // An empty range has nothing to import, but the old results are already cleared by now and
        // the follow-up below still runs.
        if (aBit < aBas)
            return;
        Bildir(QStringLiteral("Stok ve Fiyat Bilgileri Güncelleniyor..."), FiyatKlasoru(), kBilgiRengi);
        // The job writes into this local by reference, and it is read after Arkaplanda has
        // returned. If the job throws, the SonucuGoster call after it is skipped.
        TIegmGuncellemeService::TSonuc sonuc;
        Arkaplanda(QStringLiteral("Fiyat Güncelleme"), QStringLiteral("Stok ve Fiyat Bilgileri Güncelleniyor..."), 0, true,
                   [&](TDataConnection &aConnection, IProgress &aIlerleme) {
                       TIegmGuncellemeService s = Servis(aConnection);
                       s.SetIlerleme(ilerleme(aIlerleme));
                       sonuc = s.IceAktar(aBas, aBit);
                   });
        SonucuGoster(sonuc);
    });
    // Also after a run that an error ended: what was applied is proposed.
    if (calisti)
        IceAktarmaSonrasi();
}

// Must be called after the import's Calistir has returned, not inside it, because
// FiyatlariGuncelle enters Calistir itself.
void TFiegmGuncelle::IceAktarmaSonrasi()
{
    pcAna->setCurrentWidget(pcIlacDisi);
    pcIlacDisi->setCurrentWidget(gvItriyat);
    const QString firma = SeciliFirma();
    // Sets the tick both ways: with a firm chosen, the entries of other firms are unticked, and
    // with none chosen everything is ticked.
    for (TFiyatDto &d : FItriyat)
        d.Selected = firma.isEmpty() || d.FirmaKodStr == firma;
    ListeleriGoster();
    // With IlacDisiOtomatik set, the ticked prices are applied without the question. Missing
    // program parameters count as not automatic.
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    if (p && p->IlacDisiOtomatik)
        FiyatlariGuncelle(true);
}

// Updates two independent lists and gathers the outcomes. The job itself shows no message; the
// notices come after Arkaplanda has returned, the successes one by one and the errors joined into
// one.
void TFiegmGuncelle::ReferansListeleri()
{
    Calistir([this] {
        QStringList hatalar, basarili;
        QUrl adres;
        // A failure here leaves adres empty, which skips the job below while the collected error
        // is still shown.
        try {
            adres = TFiyatSunucusu::AyarliAdres();
        } catch (const std::exception &e) {
            hatalar << HataMesaji(e);
        }
        if (!adres.isEmpty())
            Arkaplanda(QStringLiteral("Referans Listeleri"), QStringLiteral("Renkli reçete ve stok kdv listeleri güncelleniyor."),
                       0, false, [&](TDataConnection &aConnection, IProgress &) {
                           const TFiyatSunucusu sunucu(adres);
                           TIegmGuncellemeService s = Servis(aConnection);
                           // Each list has its own try, so a failure of the first does not keep
                           // the second from being applied.
                           try {
                               s.RenkliReceteListesiniUygula(sunucu);
                               basarili << QStringLiteral("Renkli reçete listesi güncellendi.");
                           } catch (const std::exception &e) {
                               hatalar << HataMesaji(e);
                           }
                           try {
                               s.StokKdvListesiniUygula(sunucu);
                               basarili << QStringLiteral("Stok kdv listesi güncellendi.");
                           } catch (const std::exception &e) {
                               hatalar << HataMesaji(e);
                           }
                       });
        for (const QString &b : basarili)
            Bildir(QStringLiteral("Güncelleme başarılı"), b, kBasariRengi);
        if (!hatalar.isEmpty())
            Bildir(QStringLiteral("Referans Listeleri"), hatalar.join(QStringLiteral("\r\n")), kUyariRengi);
    });
}

void TFiegmGuncelle::btnFiyatGetirClick()
{
    // Tested here because the version check below runs before IceAktar and outside Calistir, which
    // would otherwise be the first to notice a running job.
    if (!FDurum.Serbest() || !gbMudahale->isChecked() || cbDosyalar->currentIndex() < 0)
        return;
    try {
        const QString ad = cbDosyalar->currentText();
        bool numarali = false;
        // 124.fiy gives bit 124 and numarali true. tumu.fiy fails to convert, so its version has
        // to be read from the file itself.
        const int bit = ad.section(QLatin1Char('.'), 0, 0).toInt(&numarali);
        // A version already applied (or an older one) would take cards and
        // prices back: only a newer file is applied.
        int surum = numarali ? bit : 0;
        if (!numarali) {
            const TFiyatDosyasi dosya = FiyatDosyasi::OkuDosya(QDir(FiyatKlasoru()).filePath(ad));
            // A full list without a version counts as 0 and is therefore refused as soon as the
            // loaded version is 0 or higher.
            surum = dosya.Versiyon.value_or(0);
        }
        // Just the loaded version is read here, so the application's common connection is used and
        // the user folder is left empty.
        const int yuklu = TIegmGuncellemeService(*TDBConnection::GetInstance().Connection(), FiyatKlasoru(), QString())
                              .FiyatVersiyon();
        // With version 123 loaded, 123.fiy and older files are refused and 124.fiy goes on.
        if (surum <= yuklu) {
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("%1 dosyasının fiyat sürümü (%2), yüklü fiyat sürümünden (%3) yeni değil.\r\n"
                                                "Daha önce yüklenmiş bir fiyat sürümü yeniden yüklenemez.")
                                     .arg(ad)
                                     .arg(surum)
                                     .arg(yuklu));
            return;
        }
        // 124.fiy becomes the range 123 to 124, and the full list is requested with -1 and 0, the
        // same pair btnTumFiyatlariAlClick passes.
        IceAktar(numarali ? bit - 1 : -1, numarali ? bit : 0);
    } catch (...) {
        HatayiGoster(std::current_exception());
        return;
    }
    // Reached even after an import that ended in an error, since Calistir has already shown that
    // error and returned normally.
    ReferansListeleri();
}

void TFiegmGuncelle::btnTumFiyatlariAlClick()
{
    if (!FDurum.Serbest())
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("İnternet üzerinden tüm fiyatlar alınacaktır. Onaylıyor musunuz?"), mbNo))
        return;
    // Stays false when the download throws, when the server has no full list or when Calistir
    // turns the job away; the second question is then not asked.
    bool alindi = false;
    Calistir([&] {
        const QUrl adres = TFiyatSunucusu::AyarliAdres();
        Arkaplanda(QStringLiteral("Tüm Fiyatları Al"), QStringLiteral("tumu.fiy alınıyor..."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &) {
                       alindi = Servis(aConnection).TumListeyiIndir(TFiyatSunucusu(adres));
                   });
        // The file box is refreshed right after the download, so the new file can be chosen there
        // even if the user declines to import it now.
        DosyalariListele();
        if (!alindi)
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Sunucuda tüm fiyat listesi (tumu.fiy) bulunamadı."));
    });
    if (!alindi
        || !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("tumu.fiy dosyası alındı.\r\n Fiyat güncelleme işlemine başlamak istiyor musunuz?"),
                                      mbNo))
        return;
    IceAktar(-1, 0);
    ReferansListeleri();
}

void TFiegmGuncelle::btnFiyatlariGuncelleClick()
{
    FiyatlariGuncelle(false);
}

// Applies the recommended prices of the ticked entries. The ticks come from FItriyat and not from
// the visible rows, so an entry that was ticked and then hidden by a filter is included. aSormadan
// skips the question for the automatic run after an import.
void TFiegmGuncelle::FiyatlariGuncelle(bool aSormadan)
{
    Calistir([&] {
        QList<TFiyatDto> secili;
        for (const TFiyatDto &d : FItriyat)
            if (d.Selected)
                secili << d;
        if (secili.isEmpty())
            return;
        if (!aSormadan
            && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                          QStringLiteral("Seçili ilaç dışı ürünlerin satış fiyatları güncellenecektir.\r\n"
                                                         "Devam etmek istiyor musunuz?"),
                                          mbNo))
            return;
        Bildir(QStringLiteral("Güncelleniyor."), QStringLiteral("İlaç dışı Fiyatlar güncelleniyor.."), kBilgiRengi);
        // Read before the job starts, so that the background work does not have to touch a widget.
        const bool onay = chkFiyatDusus->isChecked();
        Arkaplanda(QStringLiteral("Güncelleniyor."), QStringLiteral("İlaç dışı Fiyatlar güncelleniyor.."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &aIlerleme) {
                       TIegmGuncellemeService s = Servis(aConnection);
                       s.SetIlerleme(ilerleme(aIlerleme));
                       s.OnerilenFiyatlariUygula(secili, onay);
                   });
        // Reached when the job has ended without an exception. After a stop or an error the
        // entries keep their place and their ticks, so the user can start the update again.
        FItriyat.removeIf([](const TFiyatDto &d) { return d.Selected; });
        ListeleriGoster();
        Bildir(QStringLiteral("Güncelleme başarılı"), QStringLiteral("İlaç dışı Fiyatlar Güncellendi."), kBasariRengi);
    });
}

// Opens stock cards for the ticked products that were not found. It works on FBulunamayan
// whichever page is shown and, like the price update, takes ticked entries that a filter hides.
void TFiegmGuncelle::btnKartAcClick()
{
    Calistir([this] {
        QList<TFiyatDto> secili;
        for (const TFiyatDto &d : FBulunamayan)
            if (d.Selected)
                secili << d;
        if (secili.isEmpty())
            return;
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("Seçili ürünlerin stok kartları açılacaktır.\r\nDevam etmek istiyor musunuz?"),
                                       mbNo))
            return;
        QStringList acilan;
        Arkaplanda(QStringLiteral("Kartlar Açılıyor.."), QStringLiteral("Kartlar Açılıyor.."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &aIlerleme) {
                       TIegmGuncellemeService s = Servis(aConnection);
                       s.SetIlerleme(ilerleme(aIlerleme));
                       acilan = s.KartlariAc(secili);
                   });
        // Matched by the first barcode against those the service reports as opened. A ticked entry
        // that got no card stays in the list.
        FBulunamayan.removeIf([&acilan](const TFiyatDto &d) { return d.Selected && acilan.contains(d.Barkodlar[0]); });
        ListeleriGoster();
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Stok Kartları Oluşturuldu."));
    });
}

// Goes by the chosen firm and not by the three price boxes, so entries these boxes hide are ticked
// too. Unlike IceAktarmaSonrasi it leaves the ticks of other firms as they are.
void TFiegmGuncelle::btnHepsiniSecClick()
{
    Calistir([this] {
        const QString firma = SeciliFirma();
        for (TFiyatDto &d : AktifListe())
            if (firma.isEmpty() || d.FirmaKodStr == firma)
                d.Selected = true;
        ListeleriGoster();
    });
}

// Clears the whole active list, including entries that the current filter hides, so no unseen tick
// is left for a later update.
void TFiegmGuncelle::btnSecilenleriKaldirClick()
{
    Calistir([this] {
        for (TFiyatDto &d : AktifListe())
            d.Selected = false;
        ListeleriGoster();
    });
}

// A running job is the one thing that refuses closing. Recommended prices not yet applied bring a
// reminder, after which the window may close.
bool TFiegmGuncelle::FormCloseQuery()
{
    if (!FDurum.KapanabilirMi())
        return false;
    if (!FItriyat.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("İlaç dışı stoklarınızdan fiyatı yüklenmeyenler var. Kontrol Ediniz. "));
    return true;
}
