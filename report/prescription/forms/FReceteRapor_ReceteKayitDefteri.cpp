/*
 * Turns seven filter controls into one register query and shows the rows through the inherited
 * report window. The constructor builds the filters, the column captions and the prescription
 * menu, which the base class then uses for its grid. Showing the report reads the filters afresh
 * and hands the result to Goster; the model reset that follows queues IlkSatiraGec, which focuses
 * a line and shows its product's stock. Printing loads the list first if there is none, and takes
 * its title from the same filter boxes.
 */
#include "report/prescription/forms/FReceteRapor_ReceteKayitDefteri.h"

#include "report/data/ListeServisleri.h"
#include "report/data/ReceteRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QComboBox>
#include <QLabel>
#include <QDate>
#include <QSpinBox>
#include <QToolButton>

struct TFReceteRapor_ReceteKayitDefteri::Ui {
    QSpinBox *sedDokumYili = nullptr;
    QSpinBox *sedBasDefNo = nullptr;
    QSpinBox *sedBitDefNo = nullptr;
    QSpinBox *sedBaslangicAy = nullptr;
    QSpinBox *sedBitisAy = nullptr;
    QComboBox *lcbDurum = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popRecete = nullptr;
};

TFReceteRapor_ReceteKayitDefteri::TFReceteRapor_ReceteKayitDefteri(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Reçete Kayıt Defteri"));
    // Makes a number box on the tsGenel page and adds it as a labelled row, so the order of the
    // calls below is the order of the rows.
    const auto sayi = [this](const QString &aEtiket, const QString &aAd, int aDeger, int aEnAz, int aEnCok) {
        QSpinBox *k = StokRaporKontrolleri::SayiKutusu(tsGenel, aAd, aDeger, aEnAz, aEnCok);
        SatirEkle(aEtiket, k);
        return k;
    };
    ui->sedDokumYili = sayi(QStringLiteral("Döküm Yılı"), QStringLiteral("sedDokumYili"), QDate::currentDate().year(), 1899, 3000);
    ui->sedBasDefNo = sayi(QStringLiteral("Baş. Defter No"), QStringLiteral("sedBasDefNo"), 1, 1, 9999999);
    ui->sedBitDefNo = sayi(QStringLiteral("Bit Defter No"), QStringLiteral("sedBitDefNo"), 9999999, 1, 9999999);
    ui->sedBaslangicAy = sayi(QStringLiteral("Baş. Ay"), QStringLiteral("sedBaslangicAy"), 1, 1, 12);
    ui->sedBitisAy = sayi(QStringLiteral("Bit Ay"), QStringLiteral("sedBitisAy"), 12, 1, 12);
    ui->lcbDurum = DurumListesi();
    // The upper bound starts at its 9999999 limit and is then replaced by the last number in use,
    // so the default range runs from 1 to the end of the book. It needs the box created above.
    ui->sedBitDefNo->setValue(TReceteRaporService().GetLastEDefterNo());

    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"Yil", "Yılı", 20, false},          {"DefterNo", "Defter No", 20, false},
        {"DoktorAdiSoyadi", "Doktor Adı", 80, true}, {"Tarih", "Tarih", 50, false},
        {"Adet", "Adet", 20, false},         {"UrunAdi", "Ürün Adı", 80, true},
        {"HastaAdiSoyadi", "Hasta Adı", 80, true}, {"TcKimlikNo", "Tc Kimlik No", 50, false},
        {"Fiyat", "Fiyat", 20, true}};
    // The three maps are keyed by field name. The bold map gets an entry just for bold columns, so
    // a missing key there means normal weight: "Fiyat" is entered, "Adet" is not.
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    ui->popRecete = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popRecete->setObjectName(QStringLiteral("popRecete"));
    MasterGrid->PopupMenu = ui->popRecete;
    // The button belongs to the base window and is looked up by name; if it isn't found, the menu
    // stays reachable from the grid.
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(ui->popRecete);
    ReceteEylemleri(ui->popRecete);
    StokMevcuduGosterilsin = true;
    lblStokMevcudu->show();
    connect(dsMain, &QAbstractItemModel::modelReset, this, [this] {
        // Queued, so that the grid has finished handling the reset before a cell is focused.
        // Focusing inside the signal could be undone by a view that resets later.
        QMetaObject::invokeMethod(this, [this] { Calistir([this] { IlkSatiraGec(); }); }, Qt::QueuedConnection);
    });
    EskiVeriyiRenklendir();
}

TFReceteRapor_ReceteKayitDefteri::~TFReceteRapor_ReceteKayitDefteri() = default;

QString TFReceteRapor_ReceteKayitDefteri::Baslik() const
{
    return QStringLiteral("%1 Yılına Ait %2-%3 Numaraları Arası Reçete Kayıt Defteri Dökümü")
        .arg(ui->sedDokumYili->text(), ui->sedBasDefNo->text(), ui->sedBitDefNo->text());
}

void TFReceteRapor_ReceteKayitDefteri::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    static const char *durumlar[] = {"H", "T", "F"};
    // These technical columns are still in the rows, for instance StokId, but are kept out of the
    // grid.
    HiddenFieldsList = {QStringLiteral("Id"),     QStringLiteral("ReceteId"),      QStringLiteral("Self"),
                        QStringLiteral("OldData"), QStringLiteral("IslemNo"),      QStringLiteral("StokHareketId"),
                        QStringLiteral("StokId")};
    VisibleFieldsList.clear();
    // The status is picked by list position: index 1 sends "T". With nothing selected currentIndex
    // is -1, which qBound raises to 0, so "H" is sent; an index above 2 would send "F".
    Goster(TGetReceteKayitDefteriService(StokRaporService().GetConnection())
               .GetReceteKayitDefteri(ui->sedDokumYili->value(), ui->sedBasDefNo->value(), ui->sedBitDefNo->value(),
                                      ui->sedBaslangicAy->value(), ui->sedBitisAy->value(),
                                      QLatin1String(durumlar[qBound(0, ui->lcbDurum->currentIndex(), 2)])));
}

void TFReceteRapor_ReceteKayitDefteri::IlkSatiraGec()
{
    // The list opens on its first line, whose product's stock the footer
    // then shows (not the "0" it starts with).
    if (!dsMain->Active() || dsMain->rowCount() == 0)
        return;
    // A focus that is already valid is left alone. Otherwise the first visible column is searched
    // for: if column 0 is hidden and 1 is shown, the cell at row 0, column 1 gets the focus.
    if (!MasterGrid->currentIndex().isValid())
        for (int c = 0; c < dsMain->columnCount(); ++c)
            if (!MasterGrid->isColumnHidden(c)) {
                MasterGrid->setCurrentIndex(dsMain->index(0, c));
                break;
            }
    StokMevcudunuGoster(MasterGrid->currentIndex().row());
}

void TFReceteRapor_ReceteKayitDefteri::btnPrintClick()
{
    if (!DataSourceList())
        btnShowReportClick();
    EkliYazdir({}, {}, false, Baslik());
}
