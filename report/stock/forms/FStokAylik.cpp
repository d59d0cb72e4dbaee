#include "report/stock/forms/FStokAylik.h"

#include "common/BStringList.h"
#include "report/data/ListeServisleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTimer>

using namespace ApplicationConsts;

struct TFStokAylik::Ui {
    QSpinBox *sedYil;
    QCheckBox *chkSatislar;
    QLabel *lblGirenler, *lblCikanlar, *lblToplam, *lblRecete, *lblPerakende;
};

TFStokAylik::TFStokAylik(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Stok Aylık Rapor"));
    ui->sedYil = Satir(QStringLiteral("Rapor Yılı"), new QSpinBox(tsGenel), QStringLiteral("sedYil"));
    ui->sedYil->setRange(1900, 3000);
    ui->sedYil->setValue(QDate::currentDate().year());
    ui->chkSatislar = Secim(QStringLiteral("Aylık Satış Raporunu Göster"), QStringLiteral("chkSatislar"));
    ui->chkSatislar->setChecked(true);
    ui->lblGirenler = Satir(QStringLiteral("Girenler Toplamı"), new QLabel(tsGenel), QStringLiteral("lblGirenler"));
    ui->lblCikanlar = Satir(QStringLiteral("Çıkanlar Toplamı"), new QLabel(tsGenel), QStringLiteral("lblCikanlar"));
    ui->lblToplam = Satir(QStringLiteral("Toplam"), new QLabel(tsGenel), QStringLiteral("lblToplam"));
    ui->lblRecete = Satir(QStringLiteral("Tüm Reçeteli Satışlar Toplamı"), new QLabel(tsGenel), QStringLiteral("lblRecete"));
    ui->lblPerakende = Satir(QStringLiteral("Tüm Perakende Satışlar Toplamı"), new QLabel(tsGenel), QStringLiteral("lblPerakende"));
    // Any change of the year or the box fills the window again.
    const auto yenile = [this] { Calistir([this] { btnShowReportClick(); }); };
    connect(ui->sedYil, &QSpinBox::valueChanged, this, yenile);
    connect(ui->chkSatislar, &QCheckBox::toggled, this, yenile);
    StokMevcuduGosterilsin = false;
    HiddenFieldsList = {QStringLiteral("AyNo")};
    FDataSourceColumnsList = {{"AyName", "Ay"}, {"Giren", "Girenler"}, {"Cikan", "Satılanlar"}, {"Mevcut", "Mevcut"}};
}

TFStokAylik::~TFStokAylik() = default;

void TFStokAylik::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    QTimer::singleShot(0, this, [this] { Calistir([this] { btnShowReportClick(); }); });
}

void TFStokAylik::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    v.Alanlar = {{QStringLiteral("AyNo"), QMetaType::Int, 0}, {QStringLiteral("AyName"), QMetaType::QString, 50},
                 {QStringLiteral("Giren"), QMetaType::Double, 0}, {QStringLiteral("Cikan"), QMetaType::Double, 0},
                 {QStringLiteral("Mevcut"), QMetaType::Double, 0}};
    double giren = 0, cikan = 0, recete = 0, perakende = 0;
    if (InitialStokID > 0) {
        TGetStokAylikService servis(FStokRaporService->GetConnection());
        for (int ay = 1; ay <= 12; ++ay) {
            const TRaporVeriSeti a = servis.GetStokAylik(InitialStokID, ay, ui->sedYil->value(),
                                                         ui->chkSatislar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            for (const QVariantList &s : a.Satirlar) {
                const double g = s.value(1).toDouble(), c = s.value(2).toDouble();
                v.Satirlar << QVariantList{ay, QString::fromUtf8(aylar[ay - 1]), g, c, g - c};
                giren += g;
                cikan += c;
                recete = s.value(3).toDouble();
                perakende = s.value(4).toDouble();
            }
        }
    }
    const QLocale tr(QLocale::Turkish);
    ui->lblGirenler->setText(tr.toString(giren));
    ui->lblCikanlar->setText(tr.toString(cikan));
    ui->lblToplam->setText(tr.toString(giren - cikan));
    ui->lblRecete->setText(tr.toString(recete));
    ui->lblPerakende->setText(tr.toString(perakende));
    for (QLabel *l : {ui->lblRecete, ui->lblPerakende})
        l->setVisible(ui->chkSatislar->isChecked());
    FDataSourceColumnsList.insert(QStringLiteral("Cikan"), ui->chkSatislar->isChecked() ? QStringLiteral("Satılanlar")
                                                                                    : QStringLiteral("Çıkanlar"));
    Goster(std::move(v));
}

struct TFStokHastalar::Ui {
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    QComboBox *lcbIslemYeri;
    // The row's pop-up: "Hasta T.C. Kimlik No Kopyala" of the main window.
    kalmora::ui::TNorvik_cxPopupMenu *popHastaTC;
};

TFStokHastalar::TFStokHastalar(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Ürünü Kullanan Hastalar Listesi"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarihi"), QStringLiteral("edtBitTar"));
    VarsayilanTarihAraligi(ui->edtBasTar, ui->edtBitTar);
    ui->lcbIslemYeri = Satir(QStringLiteral("İşlem Yeri"),
                         SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Perakende Satış"), QStringLiteral("Reçeteli Satış"),
                                     QStringLiteral("Borç İlaç")}, {}),
                         QStringLiteral("lcbIslemYeri"));
    connect(ui->lcbIslemYeri, &QComboBox::currentIndexChanged, this, [this] { Calistir([this] { Suz(); }); });
    const auto yenile = [this] { Calistir([this] { btnShowReportClick(); }); };
    connect(ui->edtBasTar, &TNorvik_cxDateEdit::editingFinished, this, yenile);
    connect(ui->edtBitTar, &TNorvik_cxDateEdit::editingFinished, this, yenile);
    StokMevcuduGosterilsin = false;
    EskiVeriyiRenklendir();
    ui->popHastaTC = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popHastaTC->setObjectName(QStringLiteral("popHastaTC"));
    ui->popHastaTC->SetDataActions({});
    const QList<QAction *> kopyala = RecordActionLinks::Link(ui->popHastaTC, {QStringLiteral("actHastaTCNoCopy")});
    ui->popHastaTC->BeforePopup = [this, kopyala](QObject *) {
        const bool var = PublishContext();
        for (QAction *a : kopyala)
            a->setEnabled(var);
        return true;
    };
    MasterGrid->PopupMenu = ui->popHastaTC;
    // "Yazdır" prints the loaded rows; without rows nothing happens.
    if (auto *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] {
            if (FTumu && !FTumu->Satirlar.isEmpty())
                Calistir([this] { AlanListeleriyleYazdir(); });
        });
    }
    HiddenFieldsList = {QStringLiteral("OldData"), QStringLiteral("HastaId"), QStringLiteral("FisTipi"), QStringLiteral("Tutar")};
    FDataSourceColumnsList = {{"IslemTarihi", "Tarih"}, {"HastaAdi", "Hasta Adı - Soyadı"}, {"TcKimlik", "Tc Kimlik"},
                              {"KurumAdi", "Kurum Adı"}, {"Miktar", "Adet"}, {"Fiyat", "Fiyat"}, {"IslemYeri", "İşlem Yeri"}};
}

TFStokHastalar::~TFStokHastalar() = default;

void TFStokHastalar::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    setWindowTitle(InitialStokAdi + QStringLiteral(" - Kullanan Hastalar Listesi"));
    QTimer::singleShot(0, this, [this] { Calistir([this] { btnShowReportClick(); }); });
}

void TFStokHastalar::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    FTumu = TUrunuKullananHastalarService(FStokRaporService->GetConnection())
                .GetUrunuKullananHastalarList(ui->edtBasTar->Date(), ui->edtBitTar->Date(), InitialStokID);
    Suz();
}

void TFStokHastalar::Suz()
{
    if (!FTumu)
        return;
    static const int tipler[] = {0, sftPerakendeSatis, sftReceteliSatis, sftBorcIlac};
    const int tip = tipler[std::clamp(ui->lcbIslemYeri->currentIndex(), 0, 3)];
    TRaporVeriSeti v = *FTumu;
    int k = -1;
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi == QLatin1String("FisTipi"))
            k = i;
    if (tip != 0 && k >= 0)
        v.Satirlar.removeIf([k, tip](const QVariantList &s) { return s.value(k).toInt() != tip; });
    Goster(std::move(v));
}

bool TFStokHastalar::PublishContext()
{
    const int row = MasterGrid->currentIndex().row();
    if (!dsMain->Active() || row < 0 || row >= dsMain->rowCount())
        return false;
    const QString tc = dsMain->FieldValue(row, QStringLiteral("TcKimlik")).toString().trimmed();
    if (tc.isEmpty())
        return false;
    GlobalContextList().SetValue(QStringLiteral("HastaTCNo"), tc);
    return true;
}
