#include "select/FCariBaseSec.h"

#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "data/YetkiManager.h"
#include "invoice/CariBaseService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

using kalmora::ui::TGridColumn;

namespace {

const QStringList &GrupBasliklari()
{
    static const QStringList captions{QStringLiteral("Hepsi"),   QStringLiteral("Hasta"),
                                      QStringLiteral("Doktor"),  QStringLiteral("Kurum"),
                                      QStringLiteral("Depolar"), QStringLiteral("Eczaneler"),
                                      QStringLiteral("Genel Giderler"), QStringLiteral("Diger")};
    return captions;
}

} // namespace

QString TFCariBaseSec::BolumKoduOf(TCariGrubu aGrup)
{
    switch (aGrup) {
    case cgHasta: return QStringLiteral("tanımlar.hastatanımları");
    case cgDoktor: return QStringLiteral("tanımlar.doktortanımları");
    case cgKurum: return QStringLiteral("tanımlar.kurumtanımları");
    default: return QStringLiteral("tanımlar.caritanımları");
    }
}

QString TFCariBaseSec::KartClassNameOf(TCariGrubu aGrup)
{
    switch (aGrup) {
    case cgHasta: return QStringLiteral("TFHasta");
    case cgDoktor: return QStringLiteral("TFDoktor");
    case cgKurum: return QStringLiteral("TFKurum");
    default: return QStringLiteral("TFCari");
    }
}

TCariGrubu TFCariBaseSec::GrupOf(const TCariBase *aKart)
{
    if (dynamic_cast<const THasta *>(aKart))
        return cgHasta;
    if (dynamic_cast<const TDoktor *>(aKart))
        return cgDoktor;
    if (dynamic_cast<const TKurum *>(aKart))
        return cgKurum;
    return cgCari;
}

TFCariBaseSec::TFCariBaseSec(QWidget *aOwner)
    : TFKartSecim(aOwner, QStringLiteral("Cari Seçimi"), 200), cariBaseService(std::make_unique<TCariBaseService>())
{
    KolonAramasiKullan();
    QHBoxLayout *top = SearchLayout();
    top->insertWidget(2, new QLabel(QStringLiteral("Hesap Tipi"), cxTabSheet1()));
    FcbxSecimGrubu = new QComboBox(cxTabSheet1());
    FcbxSecimGrubu->setObjectName(QStringLiteral("cbxSecimGrubu"));
    FcbxSecimGrubu->addItems(GrupBasliklari());
    top->insertWidget(3, FcbxSecimGrubu);
    // Active cards only, whatever the group.
    cbDurum()->hide();
    for (QLabel *label : cxTabSheet1()->findChildren<QLabel *>())
        if (label->text() == QLatin1String("Durum"))
            label->hide();
    // No info panel: the statement at the bottom.
    pcAdditionalInfo()->hide();
    btnAllActive()->setVisible(false);

    FpopYeni = new QMenu(this);
    FpopYeni->setObjectName(QStringLiteral("popYeni"));
    const QList<QPair<QString, TCariGrubu>> kinds{{QStringLiteral("Hasta"), cgHasta},
                                                  {QStringLiteral("Cari"), cgCari},
                                                  {QStringLiteral("Doktor"), cgDoktor},
                                                  {QStringLiteral("Kurum"), cgKurum}};
    for (const auto &kind : kinds) {
        QAction *a = FpopYeni->addAction(kind.first);
        connect(a, &QAction::triggered, this, [this, grup = kind.second] { Handler([this, grup] { YeniKart(grup); }); });
    }
    connect(FcbxSecimGrubu, &QComboBox::currentIndexChanged, this, [this] {
        if (!FShown)
            return;
        AramayiTemizle();
        LoadBrowseList(false);
        edtSearchText()->setFocus();
    });
}

TFCariBaseSec::~TFCariBaseSec()
{
    if (FShown)
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici())
            k->SetAyarAsInteger(AyarKey(QStringLiteral("cbxSecimGrubu.SelectedItem")), FcbxSecimGrubu->currentIndex());
    BrowseGridModel()->Close();
}

void TFCariBaseSec::SetInitialCariSecimGrubu(int aValue)
{
    FInitialCariSecimGrubu = aValue;
    FInitialGiven = true;
}

void TFCariBaseSec::showEvent(QShowEvent *aEvent)
{
    if (!FShown) {
        // The opener's group when it gave one, else the user's last, else "Hasta".
        int grup = csgHasta;
        if (FInitialGiven) {
            grup = FInitialCariSecimGrubu;
        } else if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            const int saved = k->GetAyarAsInteger(AyarKey(QStringLiteral("cbxSecimGrubu.SelectedItem")), 0);
            if (saved != 0)
                grup = saved;
        }
        const QSignalBlocker block(FcbxSecimGrubu);
        FcbxSecimGrubu->setCurrentIndex(grup >= csgHepsi && grup <= csgCariDiger ? grup : int(csgHasta));
    }
    TFKartSecim::showEvent(aEvent);
}

TCariSecimGrubu TFCariBaseSec::SecimGrubu() const
{
    return TCariSecimGrubu(std::max(0, FcbxSecimGrubu->currentIndex()));
}

QString TFCariBaseSec::FiltreDurumu() const
{
    return QString::number(SecimGrubu());
}

std::unique_ptr<kalmora::ui::IGridRowSource> TFCariBaseSec::BrowseKaynagi(const QString &aSearchText,
                                                                          const QString &)
{
    // Active cards only.
    const QString durum = QStringLiteral("T");
    TCariBaseService &s = *cariBaseService;
    switch (SecimGrubu()) {
    case csgHepsi: {
        QList<QVariantList> rows;
        for (const TCariSecimDto &d : s.GetBrowseList(csgHepsi, aSearchText))
            rows << QVariantList{d.Id, d.No, d.Adi, d.Soyadi, d.CariTipi, d.Bakiye};
        return std::make_unique<kalmora::ui::TFixedRowSource>(QStringList{QStringLiteral("Id"), QStringLiteral("No"),
                                                             QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                                                             QStringLiteral("CariTipi"), QStringLiteral("BAKIYE")},
                                                 rows);
    }
    case csgHasta:
        return SorguKaynagi(s.ObjectManager(),
                            s.HastaService().GetBrowseListSorgusu(nullptr, aSearchText, false, false, durum,
                                                                  SearchColumn(), SearchType(), SeciliKolonaGoreAra(),
                                                                  false));
    case csgDoktor:
        return SorguKaynagi(s.ObjectManager(), s.DoktorService().GetBrowseListSorgusu(
                                                   nullptr, aSearchText, durum, SearchColumn(), SearchType(),
                                                   SeciliKolonaGoreAra()));
    case csgKurum:
        return SorguKaynagi(s.ObjectManager(),
                            s.KurumService().GetBrowseListSorgusu(aSearchText, durum, SearchColumn(), SearchType(),
                                                                  SeciliKolonaGoreAra()));
    default:
        return SorguKaynagi(s.ObjectManager(),
                            s.CariService().GetBrowseListSorgusu(TCariHesapTipi(SecimGrubu() - csgKurum), aSearchText,
                                                                 durum, SearchColumn(), SearchType(),
                                                                 SeciliKolonaGoreAra()));
    }
}

QList<TGridColumn> TFCariBaseSec::Sutunlar() const
{
    QList<TGridColumn> c;
    switch (SecimGrubu()) {
    case csgHepsi:
    case csgHasta:
    case csgDoktor:
        c << Sutun(QStringLiteral("Adi"), QStringLiteral("Adı")) << Sutun(QStringLiteral("Soyadi"), QStringLiteral("Soyadı"));
        break;
    case csgKurum:
        c << Sutun(QStringLiteral("Adi"), QStringLiteral("Ünvanı"))
          << Sutun(QStringLiteral("Yetkili"), QStringLiteral("Yetkilisi"));
        break;
    default:
        c << Sutun(QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı"))
          << Sutun(QStringLiteral("Yetkili"), QStringLiteral("Yetkilisi"));
        break;
    }
    static const QStringList noCaptions{QStringLiteral("Gln/TC Kimlik/Vergi No"), QStringLiteral("TC Kimlik No"),
                                        QStringLiteral("Diploma No"), QStringLiteral("Gln No")};
    c << Sutun(QStringLiteral("No"), noCaptions.value(SecimGrubu(), QStringLiteral("Gln/Vergi No")))
      << Sutun(QStringLiteral("CariTipi"), QStringLiteral("Cari Tipi"));
    return c + BakiyeSutunlari(QStringLiteral("Bakiye Tipi"));
}

TCariBase *TFCariBaseSec::KartGetir(int aId)
{
    return cariBaseService->GetByIdRefreshed(aId);
}

QString TFCariBaseSec::KartAdi(TCariBase *aKart) const
{
    if (const auto *h = dynamic_cast<const THasta *>(aKart))
        return h->Adi() + QLatin1Char(' ') + h->Soyadi();
    if (const auto *d = dynamic_cast<const TDoktor *>(aKart))
        return d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (const auto *k = dynamic_cast<const TKurum *>(aKart))
        return k->Adi();
    if (const auto *c = dynamic_cast<const TCari *>(aKart))
        return c->HesapUnvani();
    return QString();
}

QString TFCariBaseSec::KartClassName(const TCariBase *aKart) const
{
    return KartClassNameOf(GrupOf(aKart));
}

QString TFCariBaseSec::SilmeMetni(TCariBase *aKart) const
{
    return QStringLiteral("[") + KartAdi(aKart) + QStringLiteral("] Adlı Kart Silinecektir! Onaylıyormusunuz?");
}

void TFCariBaseSec::KartSil(TCariBase *aKart)
{
    if (auto *h = dynamic_cast<THasta *>(aKart))
        cariBaseService->HastaService().Delete(h);
    else if (auto *d = dynamic_cast<TDoktor *>(aKart))
        cariBaseService->DoktorService().Delete(d);
    else if (auto *k = dynamic_cast<TKurum *>(aKart))
        cariBaseService->KurumService().Delete(k);
    else if (auto *c = dynamic_cast<TCari *>(aKart))
        cariBaseService->CariService().Delete(c);
}

void TFCariBaseSec::YeniKart(TCariGrubu aGrup)
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, BolumKoduOf(aGrup));
    KartAc(KartClassNameOf(aGrup), 0);
}

void TFCariBaseSec::btnNewClick()
{
    switch (SecimGrubu()) {
    case csgHepsi: FpopYeni->popup(QCursor::pos()); break;
    case csgHasta: YeniKart(cgHasta); break;
    case csgDoktor: YeniKart(cgDoktor); break;
    case csgKurum: YeniKart(cgKurum); break;
    default: YeniKart(cgCari); break;
    }
}

void TFCariBaseSec::btnEditClick()
{
    const int id = FocusedId();
    TCariBase *kart = id > 0 ? KartGetir(id) : nullptr;
    if (!kart)
        return;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, BolumKoduOf(GrupOf(kart)));
    TFKartSecim::btnEditClick();
}

void TFCariBaseSec::btnDeleteClick()
{
    const int id = FocusedId();
    TCariBase *kart = id > 0 ? KartGetir(id) : nullptr;
    if (!kart)
        return;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, BolumKoduOf(GrupOf(kart)));
    TFKartSecim::btnDeleteClick();
}

void TFCariBaseSec::popOzelPopup()
{
    const int id = FocusedId();
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(id >= 1 ? id : -1));
    if (TCariBase *kart = AktifKart())
        context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(int(GrupOf(kart))));
}

kalmora::orm::ObjectManager &TFCariBaseSec::EkstreManager() const
{
    return cariBaseService->ObjectManager();
}
