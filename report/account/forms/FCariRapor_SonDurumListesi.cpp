/*
 * Runs a report of card balances, filtered by card range, type, status, credit kind, limits and
 * discount, with no date period. The constructor builds the filters and column tables;
 * btnShowReportClick reads the filters, runs the query and passes the rows to Goster. The number
 * filters travel as text from the edit boxes to the query service.
 */
#include "report/account/forms/FCariRapor_SonDurumListesi.h"

#include "common/ApplicationConsts.h"
#include "report/data/CariRaporService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace ApplicationConsts;

// Plain pointers that Ui does not delete; the constructor sets each of them, and
// btnShowReportClick relies on that.
struct TFCariRapor_SonDurumListesi::Ui {
    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *cbxHesapTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbBakiyeTipi = nullptr;
    QComboBox *lcbVeresiyeTipi = nullptr;
    QLineEdit *meMinLimit = nullptr;
    QLineEdit *meMaxLimit = nullptr;
    QLineEdit *meMinKrediLimit = nullptr;
    QLineEdit *meMaxKrediLimit = nullptr;
    QLineEdit *meIskonto = nullptr;
    QCheckBox *chkBakiyeSifirOlanlar = nullptr;
};

TFCariRapor_SonDurumListesi::TFCariRapor_SonDurumListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Cari Son Durum Listesi"));
    ui->sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), ui->sbeBaslangicCari);
    ui->sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), ui->sbeBitisCari);
    ui->cbxHesapTipi = Liste(QStringLiteral("Hesap Adı"), EnumCaptions<TCariSecimGrubu>(), QStringLiteral("cbxHesapTipi"));
    ui->lcbDurum = DurumListesi();
    ui->lcbBakiyeTipi = Liste(QStringLiteral("Bakiye Tipi"), EnumCaptions<TCariRaporBakiyeTipi>(), QStringLiteral("lcbBakiyeTipi"));
    ui->lcbVeresiyeTipi =
        Liste(QStringLiteral("Veresiye"), EnumCaptions<TCariRaporVeresiyeTipi>(), QStringLiteral("lcbVeresiyeTipi"));
    // Makes a number box that takes digits only: "250" can be typed, while a sign or the comma in
    // "12,5" is refused. An empty box remains possible, and its empty text is what
    // btnShowReportClick passes on. The box is the validator's parent, so the two are deleted
    // together.
    const auto rakam = [this](const QString &aEtiket, const QString &aAd) {
        QLineEdit *e = SayiKutusu(aEtiket, aAd);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), e));
        return e;
    };
    ui->meMinLimit = rakam(QStringLiteral("Min. Limit"), QStringLiteral("meMinLimit"));
    ui->meMaxLimit = rakam(QStringLiteral("Max. Limit"), QStringLiteral("meMaxLimit"));
    ui->meMinKrediLimit = rakam(QStringLiteral("Min. Kredi Limit"), QStringLiteral("meMinKrediLimit"));
    ui->meMaxKrediLimit = rakam(QStringLiteral("Max. Kredi Limit"), QStringLiteral("meMaxKrediLimit"));
    ui->meIskonto = rakam(QStringLiteral("İskonto %"), QStringLiteral("meIskonto"));
    // The caption is a negative: a tick leaves out cards with a zero balance, although the
    // control's name reads like the opposite.
    ui->chkBakiyeSifirOlanlar = Secim(QStringLiteral("Bakiyesi sıfır olanları gösterme"), QStringLiteral("chkBakiyeSifirOlanlar"));

    // Field names of the query result with their captions. The widths and bold marks below are
    // looked up by the same names, so keep the three in step.
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
                              {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                              {QStringLiteral("Alacak"), QStringLiteral("Alacak")},
                              {QStringLiteral("Borc"), QStringLiteral("Borç")},
                              {QStringLiteral("Bakiye"), QStringLiteral("Bakiye")},
                              {QStringLiteral("BakiyeTipi"), QStringLiteral("Bakiye Tipi")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HesapUnvani"), 80}, {QStringLiteral("HesapTipi"), 40},
                                {QStringLiteral("Telefon"), 40},     {QStringLiteral("Alacak"), 20},
                                {QStringLiteral("Borc"), 20},        {QStringLiteral("Bakiye"), 20},
                                {QStringLiteral("BakiyeTipi"), 30}};
    for (const char *b : {"HesapUnvani", "Telefon", "Bakiye", "BakiyeTipi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    CariMenusu();
}

TFCariRapor_SonDurumListesi::~TFCariRapor_SonDurumListesi() = default;

void TFCariRapor_SonDurumListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // Both column lists are set again on every run, before the rows are shown, so nothing from an
    // earlier run carries over.
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId")};
    VisibleFieldsList.clear();
    // The credit kind comes before the balance type here, the reverse of their order in the
    // window; both are ints, so a swap would compile unnoticed. Nothing selected (-1) counts as 0.
    // The limits and the discount are not converted, which keeps an empty box distinct from a
    // typed 0.
    const TRaporSorgu s = TCariRaporService::GetCariSonDurumListesiSorgusu(
        KartId(ui->sbeBaslangicCari), KartId(ui->sbeBitisCari), qMax(0, ui->cbxHesapTipi->currentIndex()),
        qMax(0, ui->lcbDurum->currentIndex()), qMax(0, ui->lcbVeresiyeTipi->currentIndex()),
        qMax(0, ui->lcbBakiyeTipi->currentIndex()), ui->chkBakiyeSifirOlanlar->isChecked(), ui->meMinLimit->text(),
        ui->meMaxLimit->text(), ui->meMinKrediLimit->text(), ui->meMaxKrediLimit->text(), ui->meIskonto->text());
    Goster(SorguCalistir(s.Sql, s.Params));
}
