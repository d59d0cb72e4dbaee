#include "stock/forms/FStokEkstresi.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/Cari.h"
#include "data/Stok.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "select/FKartSecim.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EnumerationProviders.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// The statement's fields: the shown columns first, in their order, then
// what the row's document needs.
const QStringList &Alanlar()
{
    static const QStringList list{
        QStringLiteral("IslemTarihi"), QStringLiteral("FisTipiIzah"), QStringLiteral("HareketTipiIzah"),
        QStringLiteral("Izah"),        QStringLiteral("Miktar"),      QStringLiteral("Fiyat"),
        QStringLiteral("KurumFiyat"),  QStringLiteral("Tutar"),       QStringLiteral("SeriMiktar"),
        QStringLiteral("Aciklama"),    QStringLiteral("Gecici"),      QStringLiteral("ID"),
        QStringLiteral("StokFisId"),   QStringLiteral("FisTipi"),     QStringLiteral("HareketTipi"),
        QStringLiteral("TakasTipi")};
    return list;
}

enum TAlan { fTarih, fFisTipiIzah, fHareketTipiIzah, fIzah, fMiktar, fFiyat, fKurumFiyat, fTutar, fSeriMiktar, fAciklama, fGecici, fId, fStokFisId, fFisTipi, fHareketTipi, fTakasTipi };

// A temporary line is written in bold.
class TEkstreModel : public TGridModel {
public:
    using TGridModel::TGridModel;
    QVariant data(const QModelIndex &aIndex, int aRole) const override
    {
        if (aRole == Qt::FontRole && aIndex.isValid() && Value(aIndex.row(), fGecici).toBool()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return TGridModel::data(aIndex, aRole);
    }
};

QVariantList Satir(const TStokEkstreHareketiDto &aDto)
{
    const QString fisTipi = EnumCaption(aDto.FisTipi);
    return {aDto.IslemTarihi.date(),
            aDto.Gecici ? QStringLiteral("Geçici ") + fisTipi : fisTipi,
            EnumCaption(aDto.HareketTipi),
            aDto.Izah,
            aDto.Miktar,
            aDto.Fiyat,
            aDto.KurumFiyat,
            aDto.Tutar,
            aDto.SeriMiktar,
            aDto.Aciklama,
            aDto.Gecici,
            aDto.Id,
            aDto.StokFisId,
            int(aDto.FisTipi),
            int(aDto.HareketTipi),
            aDto.TakasTipi};
}

QLineEdit *ToplamAlani(QWidget *aParent, QGridLayout *aLayout, int aRow, int aColumn, const QString &aName,
                       const QString &aCaption)
{
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(aName);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    aLayout->addWidget(new QLabel(aCaption, aParent), aRow, aColumn * 2);
    aLayout->addWidget(edit, aRow, aColumn * 2 + 1);
    return edit;
}

} // namespace

TFStokEkstresi::TFStokEkstresi(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()),
      FSatirlar(new TEkstreModel(this))
{
    setObjectName(QStringLiteral("FStokEkstresi"));
    setWindowTitle(QStringLiteral("Stok Ekstesi"));
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);
    btnHareketinYeriniGoster = AddButton(QStringLiteral("btnHareketinYeriniGoster"), QStringLiteral("Hareketin Yerini Göster"));
    connect(btnHareketinYeriniGoster, &QAction::triggered, this,
            UserAction([this] { btnHareketinYeriniGosterClick(); }));
    auto *pop = new kalmora::ui::TNorvik_cxPopupMenu(this);
    pop->setObjectName(QStringLiteral("popGrid"));
    pop->addAction(btnHareketinYeriniGoster);
    MasterGrid()->PopupMenu = pop;

    // Filters.
    auto *ust = new QGridLayout(tsFisBilgileri());
    const TarihCariFiltresi::TKontroller filtre = TarihCariFiltresi::Olustur(tsFisBilgileri(), ust);
    dedBasTarih = filtre.BasTarih;
    dedBitTarih = filtre.BitTarih;
    sbeCari = filtre.Cari;
    cbxBolumler = new TNorvik_cxEntityComboBox(tsFisBilgileri());
    cbxBolumler->setObjectName(QStringLiteral("cbxBolumler"));
    cbxIslemTipi = new TNorvik_cxEntityComboBox(tsFisBilgileri());
    cbxIslemTipi->setObjectName(QStringLiteral("cbxIslemTipi"));
    ust->addWidget(new QLabel(QStringLiteral("Bölümler"), tsFisBilgileri()), 1, 0);
    ust->addWidget(cbxBolumler, 1, 1, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("İşlemTipi"), tsFisBilgileri()), 1, 3);
    ust->addWidget(cbxIslemTipi, 1, 4);

    // Sums.
    auto *alt = new QGridLayout(tsAltToplamlar());
    edtGirenMiktar = ToplamAlani(tsAltToplamlar(), alt, 0, 0, QStringLiteral("edtGirenMiktar"), QStringLiteral("Giren Miktar"));
    edtCikanMiktar = ToplamAlani(tsAltToplamlar(), alt, 1, 0, QStringLiteral("edtCikanMiktar"), QStringLiteral("Çıkan Miktar "));
    edtTplGirenMiktar = ToplamAlani(tsAltToplamlar(), alt, 0, 1, QStringLiteral("edtTplGirenMiktar"),
                                    QStringLiteral("Tpl. Giren Miktar"));
    edtTplCikanMiktar = ToplamAlani(tsAltToplamlar(), alt, 1, 1, QStringLiteral("edtTplCikanMiktar"),
                                    QStringLiteral("Tpl. Çıkan Miktar "));
    edtGirenTutar = ToplamAlani(tsAltToplamlar(), alt, 0, 2, QStringLiteral("edtGirenTutar"),
                                QStringLiteral("Giren Tutar Toplamı"));
    edtCikanTutar = ToplamAlani(tsAltToplamlar(), alt, 1, 2, QStringLiteral("edtCikanTutar"),
                                QStringLiteral("Çıkan Tutar Toplamı"));

    // Lines.
    const QStringList basliklar{QStringLiteral("İşlem Tarihi"), QStringLiteral("Fiş Tipi"), QStringLiteral("Hareket Tipi"),
                                QStringLiteral("Izah"),         QStringLiteral("Miktar"),   QStringLiteral("Fiyat"),
                                QStringLiteral("Kurum Fiyatı"), QStringLiteral("Tutar"),    QStringLiteral("Seri Miktar"),
                                QStringLiteral("Aciklama"),     QStringLiteral("Geçici")};
    for (int i = 0; i < Alanlar().size(); ++i) {
        TGridColumn c = TGridColumn::Of(Alanlar().at(i), basliklar.value(i, Alanlar().at(i)));
        c.ReadOnly = true;
        c.Visible = i < fGecici;
        if (i == fFiyat || i == fKurumFiyat || i == fTutar)
            c.DisplayFormat = QStringLiteral(",0.00");
        FSatirlar->Columns() << c;
    }
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &aText) {
        if (FSatirlar->Value(aRow, fGecici).toBool()) {
            aBackground = QColor(0x9F, 0xBD, 0xDF);
            aText = Qt::white;
            return true;
        }
        if (FSatirlar->Value(aRow, fHareketTipi).toInt() == shrtCikis) {
            aText = QColor(0xE1, 0x4E, 0x4E);
            return true;
        }
        return false;
    };
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this] { HareketinYeriniGosterDurumu(); });
}

TFStokEkstresi::~TFStokEkstresi()
{
    MasterGrid()->SetDataSource(nullptr);
}

void TFStokEkstresi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] {
        setWindowTitle(FInitialStokAdi + QStringLiteral(" - Stok Ekstesi"));
        cbxBolumler->SetProvider(std::make_shared<TStokFisTipiProvider>(EnumCaptions<TStokFisTipi>()), true, false);
        cbxIslemTipi->SetProvider(std::make_shared<TStokHareketTipiProvider>(EnumCaptions<TStokHareketTipi>()), true,
                                  false);
        cbxBolumler->ChangeSelectedItem(sftHepsi);
        cbxIslemTipi->ChangeSelectedItem(shrtHepsi);
        // Attached only now: choosing the first items above reloads nothing.
        TarihCariFiltresi::Baslat({dedBasTarih, dedBitTarih, sbeCari}, FStokService->ObjectManager(), this, [this] { FiltreDegisti(); });
        if (FBaslangicTarihi.isValid() && FBitisTarihi.isValid()) {
            dedBasTarih->SetDate(FBaslangicTarihi);
            dedBitTarih->SetDate(FBitisTarihi);
        }
        connect(cbxBolumler, &QComboBox::currentIndexChanged, this, &TFStokEkstresi::FiltreDegisti);
        connect(cbxIslemTipi, &QComboBox::currentIndexChanged, this, &TFStokEkstresi::FiltreDegisti);
        Yukle();
    });
}

void TFStokEkstresi::FiltreDegisti()
{
    RunUserAction([this] { Yukle(); });
}

void TFStokEkstresi::Yukle()
{
    // The first page is shown at once; a longer statement is read whole right
    // after (the sums need every line), unless the filters changed meanwhile.
    const int nesil = ++FNesil;
    FTamam = false;
    const TOwningList<TStokEkstreHareketiDto> ilkSayfa = Oku(IlkSayfa);
    Goster(ilkSayfa);
    if (int(ilkSayfa.size()) < IlkSayfa) {
        Tamamla();
        return;
    }
    for (QLineEdit *toplam : {edtGirenMiktar, edtCikanMiktar, edtTplGirenMiktar, edtTplCikanMiktar, edtGirenTutar,
                              edtCikanTutar})
        toplam->clear();
    QPointer<TFStokEkstresi> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, nesil] {
            if (self && self->FNesil == nesil)
                RunUserAction([&] {
                    self->Goster(self->Oku(0));
                    self->Tamamla();
                });
        },
        Qt::QueuedConnection);
}

TOwningList<TStokEkstreHareketiDto> TFStokEkstresi::Oku(int aEnFazla)
{
    FToplamlar = {};
    const int bolum = cbxBolumler->GetSelectedItemId();
    const int islem = cbxIslemTipi->GetSelectedItemId();
    auto *cari = TarihCariFiltresi::SeciliCari(sbeCari);
    return FStokService->StokHareketService().GetEkstreListByStokId(
        FStokID, QDateTime(dedBasTarih->Date(), QTime(0, 0)), QDateTime(dedBitTarih->Date(), QTime(0, 0)),
        TStokFisTipi(std::max(bolum, 0)), TStokHareketTipi(std::max(islem, 0)), cari, &FToplamlar, aEnFazla);
}

void TFStokEkstresi::Goster(const TOwningList<TStokEkstreHareketiDto> &aHareketler)
{
    const int odak = MasterGrid()->currentIndex().row();
    QList<QVariantList> satirlar;
    satirlar.reserve(qsizetype(aHareketler.size()));
    for (const auto &h : aHareketler)
        satirlar << Satir(*h);
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(Alanlar(), std::move(satirlar)));
    if (odak >= 0 && odak < FSatirlar->rowCount())
        MasterGrid()->setCurrentIndex(FSatirlar->index(odak, 0));
    InputControlManager()->SetModified(false);
    HareketinYeriniGosterDurumu();
}

void TFStokEkstresi::Tamamla()
{
    if (TStok *stok = FStokService->GetById(FStokID))
        FStokService->GetGirenCikan(stok, FToplamlar.TumGirenMiktar, FToplamlar.TumCikanMiktar);
    ToplamlariGoster();
    FTamam = true;
}

void TFStokEkstresi::ToplamlariGoster()
{
    const QLocale tr(QLocale::Turkish);
    edtGirenMiktar->setText(tr.toString(FToplamlar.GirenMiktar, 'f', 0));
    edtCikanMiktar->setText(tr.toString(FToplamlar.CikanMiktar, 'f', 0));
    edtTplGirenMiktar->setText(tr.toString(FToplamlar.TumGirenMiktar, 'f', 0));
    edtTplCikanMiktar->setText(tr.toString(FToplamlar.TumCikanMiktar, 'f', 0));
    edtGirenTutar->setText(tr.toString(FToplamlar.GirenTutar, 'f', 2));
    edtCikanTutar->setText(tr.toString(FToplamlar.CikanTutar, 'f', 2));
}

bool TFStokEkstresi::HareketBilgisi(int aRow, TStokFisTipi &aFisTipi, TBStringList &aList) const
{
    if (aRow < 0 || aRow >= FSatirlar->rowCount())
        return false;
    aFisTipi = TStokFisTipi(FSatirlar->Value(aRow, fFisTipi).toInt());
    const QString fisId = QString::number(FSatirlar->Value(aRow, fStokFisId).toInt());
    aList.Clear();
    // The document helper tells an open swap from a reconciled one by this name.
    if (aFisTipi == sftTakas)
        aList.Add(QStringLiteral("LoadTakasTipi=") + QString::number(FSatirlar->Value(aRow, fTakasTipi).toInt()));
    aList.Add(QStringLiteral("ID=") + fisId);
    aList.Add(QStringLiteral("LoadStokHareketId=") + QString::number(FSatirlar->Value(aRow, fId).toInt()));
    aList.Add(QStringLiteral("LoadStokFisId=") + fisId);
    return true;
}

void TFStokEkstresi::HareketinYeriniGosterDurumu()
{
    TStokFisTipi fisTipi = sftHepsi;
    TBStringList list;
    btnHareketinYeriniGoster->setEnabled(HareketBilgisi(MasterGrid()->currentIndex().row(), fisTipi, list)
                                         && FormMenuHelper::CanHareketinYeriniGoster(fisTipi, list));
}

void TFStokEkstresi::btnHareketinYeriniGosterClick()
{
    TStokFisTipi fisTipi = sftHepsi;
    TBStringList list;
    if (HareketBilgisi(MasterGrid()->currentIndex().row(), fisTipi, list))
        FormMenuHelper::HareketinYeriniGoster(this, fisTipi, list);
}
