/*
 * Moves products from one VAT rate to another, either through two lists edited by hand or through
 * one automatic run. By hand, products of a chosen rate are loaded into FUrunler, turned into
 * proposed changes in FDegisecekler, thinned out if needed and then written to the database. Every
 * button action except Çıkış goes through Calistir, so they share the busy state in FDurum and one
 * place where errors are shown. Database work runs in Arkaplanda with its own connection, and each
 * grid is redrawn from its list once the list has changed.
 */
#include "stock/forms/FKdvDegisim.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/StokUrunGrubu.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/KdvDegisimService.h"
#include "stock/StokService.h"
#include "stock/StokUrunGrubuService.h"
#include "ui/EntityControlMapper.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace FiyatAraclari;

namespace {

// The pharmacy's VAT rates that are in use (not negative), as text.
void KdvOranlariniDoldur(QComboBox *aCombo)
{
    // Without parameters the combo stays empty. Rates of 0, 8, 18 and -1, for instance, give the
    // entries 0, 8 and 18: zero is a valid rate and only the negative slot is skipped.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        for (const double oran : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            if (oran >= 0)
                aCombo->addItem(TEntityControlMapper::FloatText(oran), oran);
    // An empty combo gets index -1, which is the state SeciliOran tests for.
    aCombo->setCurrentIndex(aCombo->count() > 0 ? 0 : -1);
}

// Reads the number stored with the entry, not its displayed text, so formatting can't change the
// rate. It throws when nothing is selected, so call it inside Calistir, which shows the message to
// the user.
double SeciliOran(const QComboBox *aCombo)
{
    if (aCombo->currentIndex() < 0)
        throw Exception(QStringLiteral("KDV oranı seçilmedi."));
    return aCombo->currentData().toDouble();
}

QPushButton *Dugme(QWidget *aParent, const char *aName, const QString &aCaption)
{
    auto *b = new QPushButton(aCaption, aParent);
    b->setObjectName(QString::fromLatin1(aName));
    return b;
}

} // namespace

// FDurum receives the two texts it uses while a run is active: one for a second action, one for
// closing. The two models are children of the form, so Qt deletes them with it.
TFKdvDegisim::TFKdvDegisim(QWidget *aOwner)
    : TFRepoForm(aOwner),
      FDurum(QStringLiteral("Aktif işlem sonlanmadan başka işlem yapmayınız."),
             QStringLiteral("İşlem sonlanmadan kapatmayınız.")),
      FUrunGrubuService(std::make_unique<TStokUrunGrubuService>()),
      FUrunModel(new kalmora::ui::TGridModel(this)),
      FDegisecekModel(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FKdvDegisim"));
    setWindowTitle(QStringLiteral("KDV Değişim"));

    chkManuel = new QCheckBox(QStringLiteral("Manuel Güncelleme İçin Seçmelisiniz."), this);
    chkManuel->setObjectName(QStringLiteral("chkManuel"));
    lcbUrunGrubu = new TNorvik_cxEntityComboBox(this);
    lcbUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    lcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(*FUrunGrubuService), false, false);
    cbKdv = new QComboBox(this);
    cbKdv->setObjectName(QStringLiteral("cbKdv"));
    KdvOranlariniDoldur(cbKdv);
    btnListeHazirla = Dugme(this, "btnListeHazirla", QStringLiteral("Liste Hazırla"));
    gvUrunler = new kalmora::ui::TNorvik_cxGrid(this);
    gvUrunler->setObjectName(QStringLiteral("gvUrunler"));
    lblUrunSayisi = new QLabel(this);
    btnTumunuEkle = Dugme(this, "btnTumunuEkle", QStringLiteral("Tümünü Değişeceklere Ekle"));
    gvDegisecekler = new kalmora::ui::TNorvik_cxGrid(this);
    gvDegisecekler->setObjectName(QStringLiteral("gvDegisecekler"));
    lblDegisecekSayisi = new QLabel(this);
    btnKaldir = Dugme(this, "btnKaldir", QStringLiteral("Kaydı Listeden Kaldır"));
    btnTemizle = Dugme(this, "btnTemizle", QStringLiteral("Değişecekler Listesini Temizle"));
    cbYeniKdv = new QComboBox(this);
    cbYeniKdv->setObjectName(QStringLiteral("cbYeniKdv"));
    KdvOranlariniDoldur(cbYeniKdv);
    chkFiyatYansit = new QCheckBox(QStringLiteral("Fiyatlara Yansıt"), this);
    chkFiyatYansit->setObjectName(QStringLiteral("chkFiyatYansit"));
    btnAktar = Dugme(this, "btnAktar", QStringLiteral("Aktar"));
    btnCikis = Dugme(this, "btnCikis", QStringLiteral("Çıkış"));
    btnOtomatik = Dugme(this, "btnOtomatik", QStringLiteral("Otomatik Güncelleme İşlemini Başlat"));

    auto *filtre = new QFormLayout;
    filtre->addRow(QStringLiteral("Listelenecek Ürün Grubu "), lcbUrunGrubu);
    filtre->addRow(QStringLiteral("Listelenecek KDV Oranı"), cbKdv);
    filtre->addRow(QString(), btnListeHazirla);

    auto *urunKutusu = new QGroupBox(QStringLiteral("ÜRÜN LİSTESİ"), this);
    auto *urunDuzeni = new QVBoxLayout(urunKutusu);
    urunDuzeni->addWidget(gvUrunler);
    urunDuzeni->addWidget(lblUrunSayisi);
    urunDuzeni->addWidget(btnTumunuEkle);

    auto *degisecekKutusu = new QGroupBox(QStringLiteral("KDV'si DEĞİŞECEK ÜRÜNLER LİSTESİ"), this);
    auto *degisecekDuzeni = new QVBoxLayout(degisecekKutusu);
    degisecekDuzeni->addWidget(gvDegisecekler);
    degisecekDuzeni->addWidget(lblDegisecekSayisi);
    auto *listeDugmeleri = new QHBoxLayout;
    listeDugmeleri->addWidget(btnKaldir);
    listeDugmeleri->addWidget(btnTemizle);
    degisecekDuzeni->addLayout(listeDugmeleri);

    auto *hedef = new QFormLayout;
    hedef->addRow(QStringLiteral("Yeni KDV Oranina Gore"), cbYeniKdv);
    hedef->addRow(QString(), chkFiyatYansit);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(btnOtomatik);
    dugmeler->addStretch();
    dugmeler->addWidget(btnAktar);
    dugmeler->addWidget(btnCikis);

    auto *listeler = new QHBoxLayout;
    listeler->addWidget(urunKutusu);
    listeler->addWidget(degisecekKutusu);

    auto *ana = new QVBoxLayout(this);
    ana->addWidget(chkManuel);
    ana->addLayout(filtre);
    // The stretch of 1 gives the two lists the extra height when the window grows.
    ana->addLayout(listeler, 1);
    ana->addLayout(hedef);
    ana->addLayout(dugmeler);

    connect(chkManuel, &QCheckBox::toggled, this, &TFKdvDegisim::ManuelDegisti);
    // Only ticking warns; unticking is silent. The tick changes no prices by itself: it is read
    // when the change list is built and again when it is applied.
    connect(chkFiyatYansit, &QCheckBox::toggled, this, [](bool aIsaretli) {
        if (aIsaretli)
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Dikkat! Kdv değişiminden dolayı ürün fiyatlarınız da güncellenecektir."));
    });
    connect(btnListeHazirla, &QPushButton::clicked, this, &TFKdvDegisim::btnListeHazirlaClick);
    connect(btnTumunuEkle, &QPushButton::clicked, this, &TFKdvDegisim::btnTumunuEkleClick);
    connect(btnKaldir, &QPushButton::clicked, this, &TFKdvDegisim::btnKaldirClick);
    connect(btnTemizle, &QPushButton::clicked, this, &TFKdvDegisim::btnTemizleClick);
    connect(btnAktar, &QPushButton::clicked, this, &TFKdvDegisim::btnAktarClick);
    connect(btnOtomatik, &QPushButton::clicked, this, &TFKdvDegisim::btnOtomatikClick);
    // Leaves through the same check as closing the window, so the button can't end the form while
    // FormCloseQuery refuses.
    connect(btnCikis, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery())
            SetModalResult(mrCancel);
    });

    // Fills both grids while the lists are still empty, which sets up their columns and shows
    // counts of 0. ManuelDegisti is called directly because toggled has not fired yet: the box
    // starts unticked, so the window opens with only the automatic path enabled.
    UrunleriGoster();
    DegisecekleriGoster();
    ManuelDegisti();
    resize(1000, 640);
}

// Defined here because the header only forward-declares TStokUrunGrubuService, and the unique_ptr
// needs the complete type to delete it.
TFKdvDegisim::~TFKdvDegisim() = default;

void TFKdvDegisim::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (!FAutoStart || FBasladi)
        return;
    // Set before the timer is queued. A window can receive more than one show event, and a second
    // one must not start the automatic change again.
    FBasladi = true;
    // After the window is on screen: the automatic run, then the window goes.
    QTimer::singleShot(0, this, [this] {
        // Returns only when the run is over, so the window closes after the work. Calistir shows
        // an error instead of passing it on, so the form ends with mrOk in that case too.
        btnOtomatikClick();
        SetModalResult(mrOk);
    });
}

// Keeps the manual and automatic paths mutually exclusive. Çıkış is in neither group and stays
// usable in both. Switching modes empties no list, so a prepared change list is still there when
// the box is ticked again.
void TFKdvDegisim::ManuelDegisti()
{
    const bool manuel = chkManuel->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lcbUrunGrubu, cbKdv, btnListeHazirla, gvUrunler, btnTumunuEkle,
                                                       gvDegisecekler, btnKaldir, btnTemizle, cbYeniKdv, chkFiyatYansit,
                                                       btnAktar})
        w->setEnabled(manuel);
    btnOtomatik->setEnabled(!manuel);
}

// Catches everything because the callers are Qt slots, and an exception must not travel back
// through Qt's event loop. A throw inside aIs also skips its remaining steps, such as the success
// message.
void TFKdvDegisim::Calistir(const std::function<void()> &aIs)
{
    try {
        FDurum.Calistir(aIs);
    } catch (...) {
        HatayiGoster(std::current_exception());
    }
}

void TFKdvDegisim::UrunleriGoster()
{
    QList<QVariantList> satirlar;
    // The values must stay in the order of the field names passed to Doldur, as they are matched
    // by position.
    for (const auto &u : FUrunler)
        satirlar << QVariantList{u->Id, u->Barkod, u->UrunAdi, u->KdvOrani};
    Doldur(gvUrunler, FUrunModel, {QStringLiteral("Id"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KdvOrani")},
           {QString(), QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Kdv Oranı")}, satirlar);
    lblUrunSayisi->setText(QStringLiteral("Toplam Kayıt Sayısı : %1").arg(FUrunler.size()));
}

void TFKdvDegisim::DegisecekleriGoster()
{
    QList<QVariantList> satirlar;
    for (const auto &d : FDegisecekler)
        satirlar << QVariantList{d->Id, d->Barkod, d->UrunAdi, d->EskiKdv, d->YeniKdv, d->EskiFiyat, d->YeniFiyat};
    Doldur(gvDegisecekler, FDegisecekModel,
           {QStringLiteral("Id"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("EskiKdv"),
            QStringLiteral("YeniKdv"), QStringLiteral("EskiFiyat"), QStringLiteral("YeniFiyat")},
           {QString(), QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Eski Kdv"),
            QStringLiteral("Yeni Kdv"), QStringLiteral("Eski Fiyat"), QStringLiteral("Yeni Fiyat")},
           satirlar);
    // Must follow Doldur, which supplies the columns searched here. The names have to match the
    // field list above exactly.
    for (const char *alan : {"EskiFiyat", "YeniFiyat"})
        FDegisecekModel->Column(FDegisecekModel->FindColumn(QString::fromLatin1(alan))).DisplayFormat = QStringLiteral(",0.00");
    lblDegisecekSayisi->setText(QStringLiteral("Toplam Kayıt Sayısı %1").arg(FDegisecekler.size()));
}

void TFKdvDegisim::btnListeHazirlaClick()
{
    Calistir([this] {
        // The old list goes first, so a missing rate or a failed query leaves an empty grid and
        // not products of an earlier choice.
        FUrunler.clear();
        UrunleriGoster();
        // The controls are read here, before the background work starts, because widgets may only
        // be used on the GUI thread.
        const int grup = lcbUrunGrubu->GetSelectedItemId();
        const double oran = SeciliOran(cbKdv);
        Bildir(QStringLiteral("Liste oluşturuluyor.."), QStringLiteral("Lütfen bekleyiniz..."), kBilgiRengi);
        TOwningList<TBasicStokDto> urunler;
        Arkaplanda(QStringLiteral("Liste oluşturuluyor.."), QStringLiteral("Lütfen bekleyiniz..."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &) {
                       kalmora::orm::ObjectManager m(aConnection.Orm(), true);
                       TStokService s(m);
                       // A group id of 0 or less means no group was chosen, and a null group is
                       // passed on. An id of 7 is first loaded through the same service, and so
                       // through the same object manager as the query.
                       urunler = s.GetKdvUrunListesi(grup > 0 ? s.GetUrunGrubuById(grup) : nullptr, oran);
                   });
        // The worker fills a local list, and the member the grid is drawn from changes only after
        // Arkaplanda has returned. If the query throws, this line is not reached and FUrunler
        // stays empty.
        FUrunler = std::move(urunler);
        UrunleriGoster();
        Bildir(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("Liste Oluşturuldu"), kBasariRengi);
    });
}

void TFKdvDegisim::btnTumunuEkleClick()
{
    Calistir([this] {
        // Replaces the change list and does not append to it: rows removed earlier by hand come
        // back if their products are still in FUrunler.
        FDegisecekler.clear();
        DegisecekleriGoster();
        const double yeni = SeciliOran(cbYeniKdv);
        const bool yansit = chkFiyatYansit->isChecked();
        Bildir(QStringLiteral("Liste oluşturuluyor.."), QStringLiteral("Lütfen bekleyiniz..."), kBilgiRengi);
        TOwningList<TKdvDegisecekStokDto> liste;
        Arkaplanda(QStringLiteral("Liste oluşturuluyor.."), QStringLiteral("Lütfen bekleyiniz..."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &) {
                       kalmora::orm::ObjectManager m(aConnection.Orm(), true);
                       // The new rate and the price choice are fixed into the list at this point.
                       // Picking another rate in cbYeniKdv afterwards has no effect until the list
                       // is built again. FUrunler is read directly by the worker, so it must not
                       // change during the run.
                       liste = TStokService(m).GetKdvDegisecekStokListesi(FUrunler, yeni, yansit);
                   });
        FDegisecekler = std::move(liste);
        DegisecekleriGoster();
        Bildir(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("Liste Oluşturuldu"), kBasariRengi);
    });
}

void TFKdvDegisim::btnKaldirClick()
{
    Calistir([this] {
        const int satir = gvDegisecekler->currentIndex().row();
        // The row is -1 when no row is current, for example in an empty grid. The return leaves
        // only the lambda, and nothing is removed.
        if (satir < 0 || satir >= int(FDegisecekler.size()))
            return;
        // Goes by Id and not by position. With Ids 4, 9 and 12 and row 1 current, id is 9 and the
        // list keeps 4 and 12. Several entries with the same Id would all be removed together.
        const int id = FDegisecekModel->FieldValue(satir, QStringLiteral("Id")).toInt();
        std::erase_if(FDegisecekler, [id](const auto &d) { return d->Id == id; });
        DegisecekleriGoster();
    });
}

void TFKdvDegisim::btnTemizleClick()
{
    Calistir([this] {
        FDegisecekler.clear();
        DegisecekleriGoster();
    });
}

void TFKdvDegisim::btnAktarClick()
{
    Calistir([this] {
        if (FDegisecekler.empty())
            return;
        // Read once, so the question the user confirms and the update that follows use the same
        // value.
        const bool yansit = chkFiyatYansit->isChecked();
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       yansit ? QStringLiteral("kdv değişiminden dolayı ürün fiyatları da güncellenecektir. onaylıyor musunuz?")
                                              : QStringLiteral("KDVler güncellenecektir. Onaylıyor musunuz?"),
                                       mbNo))
            return;
        Bildir(QStringLiteral("Güncelleniyor."), QStringLiteral("Lütfen bekleyiniz..."), kBilgiRengi);
        Arkaplanda(QStringLiteral("Güncelleniyor."), QStringLiteral("Lütfen bekleyiniz..."), 0, false,
                   [&](TDataConnection &aConnection, IProgress &) {
                       kalmora::orm::ObjectManager m(aConnection.Orm(), true);
                       TStokService(m).KdvDegisikliginiUygula(FDegisecekler, yansit);
                   });
        // Reached only when the update has returned without an error. After a refusal or a failure
        // the list is kept, so the user can try again without rebuilding it.
        FDegisecekler.clear();
        DegisecekleriGoster();
        Bildir(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("KDV si değişen stoklar ve fiyatları güncellendi"),
               kBasariRengi);
    });
}

// Uses neither the lists nor the combos of the window: which products change, and to what, is
// decided in TKdvDegisimService. The worker lambda captures nothing, so it can't touch the form.
// The lists on screen are not reloaded afterwards.
void TFKdvDegisim::btnOtomatikClick()
{
    Calistir([this] {
        Bildir(QStringLiteral("Lütfen bekleyiniz.."), QStringLiteral("KDV si değişen stoklar ve fiyatları güncelleniyor"),
               kBilgiRengi);
        Arkaplanda(QStringLiteral("KDV Değişim"), QStringLiteral("KDV si değişen stoklar ve fiyatları güncelleniyor"), 0,
                   false, [](TDataConnection &aConnection, IProgress &) {
                       kalmora::orm::ObjectManager m(aConnection.Orm(), true);
                       // The change service works on s, and s on m, so they are declared in this
                       // order and destroyed in reverse.
                       TStokService s(m);
                       TKdvDegisimService(s).KdvVeFiyatlariOtomatikGuncelle();
                   });
        Bildir(QStringLiteral("İşlem Tamamlandı"), QStringLiteral("KDV si değişen stoklar ve fiyatları güncellendi"),
               kBasariRengi);
    });
}

// The answer comes from the same FDurum that Calistir runs its work through, so an action started
// outside Calistir would not hold the window open.
bool TFKdvDegisim::FormCloseQuery()
{
    return FDurum.KapanabilirMi();
}
