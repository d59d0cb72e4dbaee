#include "select/FCariSec.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "invoice/CariService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using kalmora::ui::TGridColumn;

TFCariSec::TFCariSec(QWidget *aOwner)
    : TFKartSecim(aOwner, QStringLiteral("Cari Seçimi")), cariService(std::make_unique<TCariService>())
{
    ApplyBolumYetkisi(BolumKodu());
    QHBoxLayout *top = SearchLayout();
    top->insertWidget(2, new QLabel(QStringLiteral("Hesap Tipi"), cxTabSheet1()));
    FcbxHesapTipi = new QComboBox(cxTabSheet1());
    FcbxHesapTipi->setObjectName(QStringLiteral("cbxHesapTipi"));
    top->insertWidget(3, FcbxHesapTipi);
    connect(FcbxHesapTipi, &QComboBox::currentIndexChanged, this, [this] {
        if (!FShown)
            return;
        AramayiTemizle();
        LoadBrowseList(false);
        edtSearchText()->setFocus();
    });
    // A debt shows at a glance.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &) {
        if (BrowseGridModel()->FieldValue(aRow, CalculatedBakiyeTipi()).toString() != QStringLiteral("Borç"))
            return false;
        aBackground = BorcRengi();
        return true;
    };
}

TFCariSec::~TFCariSec()
{
    BrowseGridModel()->Close();
}

void TFCariSec::showEvent(QShowEvent *aEvent)
{
    if (!FShown) {
        const QSignalBlocker block(FcbxHesapTipi);
        FcbxHesapTipi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Depolar"), QStringLiteral("Eczaneler"),
                                 QStringLiteral("Genel Giderler"), QStringLiteral("Diğerleri")});
        FcbxHesapTipi->setCurrentIndex(FInitialHesapTipi >= chtHepsi && FInitialHesapTipi <= chtDiger
                                           ? FInitialHesapTipi
                                           : 0);
    }
    TFKartSecim::showEvent(aEvent);
}

int TFCariSec::HesapTipi() const
{
    return std::max(0, FcbxHesapTipi->currentIndex());
}

QString TFCariSec::FiltreDurumu() const
{
    return QString::number(HesapTipi());
}

std::unique_ptr<kalmora::ui::IGridRowSource> TFCariSec::BrowseKaynagi(const QString &aSearchText,
                                                                      const QString &aDurumTipi)
{
    return SorguKaynagi(cariService->ObjectManager(),
                        cariService->GetBrowseListSorgusu(TCariHesapTipi(HesapTipi()), aSearchText, aDurumTipi,
                                                          escSoyadi, estContains, false));
}

QList<TGridColumn> TFCariSec::Sutunlar() const
{
    QList<TGridColumn> c{Sutun(QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")),
                         Sutun(QStringLiteral("Yetkili"), QStringLiteral("Yetkili"))};
    // The swap balance with other pharmacies.
    if (HesapTipi() == chtEczaneler)
        c << Sutun(QStringLiteral("TakasBakiye"), QStringLiteral("Takas Bakiye"));
    return c + BakiyeSutunlari(QString());
}

TCariBase *TFCariSec::KartGetir(int aId)
{
    return cariService->GetByIdRefreshed(aId);
}

QStringList TFCariSec::BilgiBasliklari() const
{
    return {QStringLiteral("Adres"),       QString(),                       QStringLiteral("Cep Telefonu"),
            QStringLiteral("İş Telefonu"), QStringLiteral("Ev Telefonu"), QStringLiteral("Fax Numarası")};
}

QStringList TFCariSec::BilgiDegerleri(TCariBase *aKart) const
{
    const auto *c = static_cast<TCari *>(aKart);
    return {c->Adres1(), c->Adres2(), c->Gsm(), c->Telefon1(), c->Telefon2(), c->Fax()};
}

QString TFCariSec::KartAdi(TCariBase *aKart) const
{
    return static_cast<TCari *>(aKart)->HesapUnvani();
}

QByteArray TFCariSec::KartNotlari(TCariBase *aKart) const
{
    return static_cast<TCari *>(aKart)->Notlar();
}

QByteArray TFCariSec::KartFotografi(TCariBase *aKart) const
{
    return static_cast<TCari *>(aKart)->Fotograf();
}

int TFCariSec::NullImageKind() const
{
    return ikCari;
}

TFormParameters TFCariSec::YeniKartParametreleri() const
{
    return {{QStringLiteral("InitialHesapUnvani"), QString()}, {QStringLiteral("InitialHesapTipi"), HesapTipi()}};
}

QString TFCariSec::SilmeMetni(TCariBase *aKart) const
{
    return QStringLiteral("[") + KartAdi(aKart) + QStringLiteral("] Adlı Cari Silinecektir! Onaylıyormusunuz?");
}

void TFCariSec::KartSil(TCariBase *aKart)
{
    cariService->Delete(static_cast<TCari *>(aKart));
}

QString TFCariSec::TumuAktifMetni() const
{
    return QStringLiteral("Tüm Cari kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?");
}

void TFCariSec::TumunuAktifYap()
{
    cariService->SetAllActive();
}

void TFCariSec::btnSelectClick()
{
    TFKartSecim::btnSelectClick();
    if (SelectionResult()->SelectedItems().isEmpty())
        SelectionResult()->SetResult(FormResultCode::Cancel);
}

void TFCariSec::popOzelPopup()
{
    const int id = FocusedId();
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(id >= 1 ? id : -1));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(int(cgCari)));
}

kalmora::orm::ObjectManager &TFCariSec::EkstreManager() const
{
    return cariService->ObjectManager();
}
