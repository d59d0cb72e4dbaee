/*
 * Lists private prescriptions for a date range, a date type and a set of institutions. The
 * constructor builds the filters, the columns and one popup menu that the grid and the detail
 * button share; btnShowReportClick then passes the filter values straight to the report service
 * and shows the rows it gets back. The institution list reads through FKurumService, which the
 * form owns, and the menu's actions are tied to the hidden Id column.
 */
#include "report/prescription/forms/FOzelReceteListesi.h"

#include "prescription/KurumService.h"
#include "report/data/ReceteRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/providers/EntityProviders.h"

#include <QComboBox>
#include <QToolButton>

struct TFOzelReceteListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbTarihTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKurum = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popRecete = nullptr;
};

// The base class is constructed before the members, so StokRaporService() can already be called in
// the initialiser list.
TFOzelReceteListesi::TFOzelReceteListesi(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FKurumService(std::make_unique<TKurumService>(StokRaporService().Manager())),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Özel Reçete Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    // Both ends start at today, so an untouched form asks for a single day.
    ui->dtBaslangicTarihi->SetDate(QDate::currentDate());
    ui->dtBitisTarihi->SetDate(QDate::currentDate());
    ui->lcbTarihTipi = Liste(QStringLiteral("Tarih Tipi"), {QStringLiteral("Kayıt Tarihi"), QStringLiteral("Reçete Tarihi")},
                         QStringLiteral("lcbTarihTipi"));
    // The provider is handed the service by dereferencing FKurumService, so that member must be
    // set before this line; the initialiser list sees to it.
    ui->cbxKurum = Satir(QStringLiteral("Kurum"),
                     StokRaporKontrolleri::GrupListesi(
                         tsGenel, QStringLiteral("cbxKurum"),
                         std::make_shared<TKurumProvider>(*FKurumService, QStringLiteral("Adi"))),
                     QStringLiteral("cbxKurum"));
    // Field name, title, width and bold flag for each column; only HastaAdiSoyadi and Tutar reach
    // the bold map.
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"ReceteTarihi", "Reç.Tarihi", 50, false}, {"KurumAdi", "Kurum Adi", 50, false},
        {"KayitTarihi", "Kayıt Tarihi", 50, false}, {"IslemNo", "İşlem No", 40, false},
        {"TcKimlikNo", "TC.Kimlik", 30, false},    {"HastaAdiSoyadi", "Hasta Adi", 80, true},
        {"Tutar", "Tutar", 30, true}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    // Id is kept off the visible columns, yet the menu actions below are given this field name, so
    // the two strings must stay the same.
    HiddenFieldsList = {QStringLiteral("Id")};
    ui->popRecete = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popRecete->setObjectName(QStringLiteral("popRecete"));
    MasterGrid->PopupMenu = ui->popRecete;
    // The button is found by its object name and may be absent; the menu then hangs on the grid
    // alone.
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(ui->popRecete);
    ReceteEylemleri(ui->popRecete, QStringLiteral("Id"));
}

// Both TKurumService and Ui are only declared in the header, so their unique_ptr members can be
// destroyed only where the full types are known.
TFOzelReceteListesi::~TFOzelReceteListesi() = default;

void TFOzelReceteListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // The last argument is 1 for the prescription date and 0 for the record date; an empty
    // selection, index -1, also gives 0.
    const TRaporSorgu s = TReceteRaporService::GetOzelReceteListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), Secililer(ui->cbxKurum), ui->lcbTarihTipi->currentIndex() == 1 ? 1 : 0);
    Goster(SorguCalistir(s.Sql, s.Params));
}
