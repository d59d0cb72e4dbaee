/*
 * Lays out the filter page of a stock report screen, reads back what was chosen there, puts
 * queried rows into the grid and opens documents from the grid's pop-up. The control builders end
 * in SatirEkle, so the order in which they are called is the order on the page. Lists and range
 * boxes draw on the screen's own FStokRaporService, which has to exist before they are built.
 * Queried rows enter through Goster, which hands them over and then fills the grid.
 */
#include "report/stock/forms/StokRaporEkrani.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "platform/orm/Connection.h"
#include "stock/StokService.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/providers/StokUrunGrubuProvider.h"
#include "ui/providers/EntityProviders.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

TFStokRaporEkrani::TFStokRaporEkrani(QWidget *aOwner)
    : TFRepoRaporFiltre(aOwner), FStokRaporService(std::make_unique<TStokRaporService>())
{
    FGenel = new QGridLayout(tsGenel);
    // The stock screens print with their field lists.
    if (auto *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Drops every receiver of the signal, whoever connected it; a handler left in place would
        // run beside the one connected next, and one click would act twice.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { AlanListeleriyleYazdir(); }); });
    }
}

TFStokRaporEkrani::~TFStokRaporEkrani() = default;

void TFStokRaporEkrani::SatirEkle(const QString &aEtiket, QWidget *aKontrol)
{
    // Each row holds two label and control pairs, so the grid has four columns. FSatir 0 gives row
    // 0, columns 0 and 1; FSatir 1 gives row 0, columns 2 and 3; FSatir 2 starts row 1.
    const int sutun = (FSatir % 2) * 2;
    const int satir = FSatir / 2;
    // Without a label its cell stays vacant and the control still goes into the control column, so
    // check boxes line up with the other controls.
    if (!aEtiket.isEmpty()) {
        auto *l = new QLabel(aEtiket, tsGenel);
        // The buddy link is what StokRaporKontrolleri::Etiketi searches by; it also needs label
        // and control to be direct children of the same page, hence tsGenel as parent of both.
        l->setBuddy(aKontrol);
        FGenel->addWidget(l, satir, sutun);
    }
    aKontrol->setParent(tsGenel);
    FGenel->addWidget(aKontrol, satir, sutun + 1);
    ++FSatir;
}

QComboBox *TFStokRaporEkrani::SabitListe(const QStringList &aMaddeler, const QString &aAd)
{
    auto *c = new QComboBox(tsGenel);
    c->setObjectName(aAd);
    c->addItems(aMaddeler);
    c->setCurrentIndex(0);
    return c;
}

QComboBox *TFStokRaporEkrani::DurumListesi(const QString &aEtiket)
{
    // The object name is fixed, so a second such list on one screen could not be told apart by
    // name.
    QComboBox *c = SabitListe(ApplicationConsts::EnumCaptions<ApplicationConsts::TDurumTipi>(), QStringLiteral("lcbDurum"));
    SatirEkle(aEtiket, c);
    return c;
}

TNorvik_cxDateEdit *TFStokRaporEkrani::TarihKutusu(const QString &aEtiket, const QString &aAd)
{
    return Satir(aEtiket, new TNorvik_cxDateEdit(tsGenel), aAd);
}

QCheckBox *TFStokRaporEkrani::Secim(const QString &aMetin, const QString &aAd)
{
    // The caption belongs to the check box itself, so the label is passed empty.
    return Satir(QString(), new QCheckBox(aMetin, tsGenel), aAd);
}

QLineEdit *TFStokRaporEkrani::SayiKutusu(const QString &aEtiket, const QString &aAd, const QString &aDeger)
{
    auto *e = Satir(aEtiket, new QLineEdit(tsGenel), aAd);
    e->setText(aDeger);
    return e;
}

TNorvik_cxEntityCheckComboBox *TFStokRaporEkrani::UrunGrubuListesi(const QString &aEtiket)
{
    auto *c = Satir(aEtiket, new TNorvik_cxEntityCheckComboBox(tsGenel), QStringLiteral("cbxUrunGrubu"));
    c->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokRaporService->StokService()->UrunGrubuService()), false);
    // Shown while nothing is ticked; Secililer then returns an empty list.
    c->SetEmptySelectionText(QStringLiteral("Hepsi"));
    return c;
}

TNorvik_cxEntityCheckComboBox *TFStokRaporEkrani::FirmaListesi(const QString &aEtiket)
{
    auto *c = Satir(aEtiket, new TNorvik_cxEntityCheckComboBox(tsGenel), QStringLiteral("cbxFirma"));
    c->SetProvider(std::make_shared<TStokFirmaProvider>(FStokRaporService->StokService()->FirmaService(), QStringLiteral("Aciklama")), false);
    c->SetEmptySelectionText(QStringLiteral("Hepsi"));
    return c;
}

StokRaporKontrolleri::TOzelGrupListeleri TFStokRaporEkrani::OzelGrupListeleri()
{
    TStokService &stok = *FStokRaporService->StokService();
    // Satir sets the object name that GrupListesi has already given; the value is the same, so the
    // repeat changes nothing.
    const auto liste = [this](const QString &aEtiket, const QString &aAd, TEntityComboBoxProviderPtr aProvider) {
        return Satir(aEtiket, StokRaporKontrolleri::GrupListesi(tsGenel, aAd, std::move(aProvider)), aAd);
    };
    StokRaporKontrolleri::TOzelGrupListeleri l;
    l.Grup1 = liste(QStringLiteral("Özel Grup 1"), QStringLiteral("cbxOzelGrup1"),
                    std::make_shared<TStokOzelGrup1Provider>(stok.OzelGrup1Service(), QStringLiteral("Aciklama")));
    l.Grup2 = liste(QStringLiteral("Özel Grup 2"), QStringLiteral("cbxOzelGrup2"),
                    std::make_shared<TStokOzelGrup2Provider>(stok.OzelGrup2Service(), QStringLiteral("Aciklama")));
    l.Grup3 = liste(QStringLiteral("Özel Grup 3"), QStringLiteral("cbxOzelGrup3"),
                    std::make_shared<TStokOzelGrup3Provider>(stok.OzelGrup3Service(), QStringLiteral("Aciklama")));
    return l;
}

QList<int> TFStokRaporEkrani::Secililer(TNorvik_cxEntityCheckComboBox *aListe)
{
    QList<int> ids;
    // Order and duplicates are kept as they come; a value that is no number becomes 0.
    for (const QVariant &v : GetSelectedItemValues(aListe))
        ids << v.toInt();
    return ids;
}

int TFStokRaporEkrani::Anahtar(TRaporAralikKutusu *aKutu)
{
    // An id counts only when it converts and is above zero: 12 gives 12, while an empty value,
    // text, 0 or -3 gives -1.
    bool ok = false;
    const int id = aKutu->EditValue().toInt(&ok);
    return ok && id > 0 ? id : -1;
}

TRaporAralikKutusu *TFStokRaporEkrani::AralikKutusu(TAralik aAralik, const QString &aAd)
{
    auto *kutu = new TRaporAralikKutusu(tsGenel);
    kutu->setObjectName(aAd);
    TRaporSorgu sorgu;
    QString alan;
    // Each range pairs its statement with the field shown in the box, so alan must name a column
    // of that statement. There is no default branch: a new TAralik value needs its own case, or
    // both stay empty.
    switch (aAralik) {
    case arUrun: sorgu = TStokRaporService::GetStokListAsCursor(); alan = QStringLiteral("UrunAdi"); break;
    case arHasta: sorgu = TStokRaporService::GetHastaListAsCursor(); alan = QStringLiteral("AdiSoyadi"); break;
    case arDepo: sorgu = TStokRaporService::GetDepoListAsCursor(); alan = QStringLiteral("HesapUnvani"); break;
    case arEczane: sorgu = TStokRaporService::GetEczaneListAsCursor(); alan = QStringLiteral("HesapUnvani"); break;
    case arKullanici: sorgu = TStokRaporService::GetKullaniciListAsCursor(); alan = QStringLiteral("Adi"); break;
    }
    // The loader runs long after this method has returned, so it copies the statement but keeps
    // only a bare pointer to the service. The screen owns that service, and the loader must not be
    // called once the screen is gone.
    TStokRaporService *service = FStokRaporService.get();
    kutu->SetYukleyici(
        [service, sorgu]() -> std::unique_ptr<kalmora::ui::IGridRowSource> {
            return std::make_unique<kalmora::ui::TSqlCursorRowSource>(service->GetConnection(), sorgu.Sql, sorgu.Params);
        },
        alan);
    return kutu;
}

void TFStokRaporEkrani::AlanListeleriyleYazdir()
{
    // Rows already queried are printed as they stand; filters changed since then count only after
    // the next query.
    if (!DataSourceList())
        btnShowReportClick();
    Yazdir(true);
}

void TFStokRaporEkrani::OnAyarliRaporAl()
{
    PageControl->hide();
    // The zero timer puts the query off until control is back in the event loop, so the caller can
    // finish setting up the screen first. With this as context, the call is dropped if the screen
    // is destroyed before then.
    QTimer::singleShot(0, this, [this] { Calistir([this] { btnShowReportClick(); }); });
}

void TFStokRaporEkrani::Goster(TRaporVeriSeti aListe)
{
    // The rows must be set before the grid loads, since the load takes them from the data source
    // list. The counter goes up last, so an exception in either step leaves it unchanged.
    SetDataSourceList(std::move(aListe));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
    ++FRaporSayisi;
}

QAction *TFStokRaporEkrani::HareketYeriEkle(const QString &aHareketIdAlani, bool aSatir, std::function<bool()> aSunulur)
{
    actHareketYeri = new QAction(QStringLiteral("Hareketin Yerini Göster"), this);
    actHareketYeri->setObjectName(QStringLiteral("actHareketYeri"));
    popStok->addSeparator();
    popStok->addAction(actHareketYeri);
    // The earlier BeforePopup is kept and runs first, and its answer is the one returned. Call
    // this method once per screen: a second call would replace actHareketYeri, and both wrappers
    // would then set the newer action only.
    auto onceki = popStok->BeforePopup;
    popStok->BeforePopup = [this, onceki, aSunulur](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        // Checked left to right: aSunulur is asked only when an opener is there and PublishContext
        // has succeeded.
        actHareketYeri->setEnabled(BelgeAcilabilir() && PublishContext() && (!aSunulur || aSunulur()));
        return r;
    };
    connect(actHareketYeri, &QAction::triggered, this, [this, aHareketIdAlani, aSatir] {
        Calistir([this, aHareketIdAlani, aSatir] {
            // The row is -1 when no cell is focused, and the data set may be closed, so both are
            // checked before the field is read. An empty id turns into 0, which opens nothing
            // further down.
            const int row = MasterGrid->currentIndex().row();
            if (dsMain->Active() && row >= 0 && row < dsMain->rowCount())
                HareketinYeriniGoster(dsMain->FieldValue(row, aHareketIdAlani).toInt(), aSatir);
        });
    });
    return actHareketYeri;
}

bool TFStokRaporEkrani::BelgeAcilabilir()
{
    return StokRaporKontrolleri::BelgeAcilabilir();
}

void TFStokRaporEkrani::BelgeyiGoster(ApplicationConsts::TStokFisTipi aFisTipi, TBStringList &aDegerler)
{
    // The hook may hold no function; the request is then dropped without a message, so callers ask
    // BelgeAcilabilir first if they want to disable a command.
    if (const Tools::THareketinYeriniGoster &ac = *Tools::HareketinYeriniGosterHook)
        ac(this, aFisTipi, aDegerler);
}

void TFStokRaporEkrani::HareketinYeriniGoster(int aHareketId, bool aSatir)
{
    StokRaporKontrolleri::HareketinYeriniGoster(this, FStokRaporService->GetConnection(), aHareketId, aSatir);
}

void TFStokRaporEkrani::EskiVeriyiRenklendir()
{
    // This replaces any draw handler set before, so a screen with row colours of its own has to
    // combine them in one handler. Returning false leaves both colours untouched.
    MasterGrid->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &aYazi) {
        if (!dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool())
            return false;
        aArka = QColor(159, 189, 223);
        aYazi = Qt::white;
        return true;
    };
}
