/*
 * Collects the choices for a price-list file and has the file written in the background. The
 * constructor builds the controls and fills in the starting dates, and Secenekler turns the state
 * of the controls into a plain options value. btnOlusturClick checks the dates, asks for
 * confirmation, takes those options and hands them to a worker job, which reports progress and
 * gives back the path of the file. Any failure on the way, from a bad date to an error in the job,
 * ends in the same error display.
 */
#include "stock/forms/FFiyatDosyasiOlustur.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/StokUrunGrubu.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokUrunGrubuService.h"
#include "stock/forms/FiyatAraclari.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFFiyatDosyasiOlustur::TFFiyatDosyasiOlustur(QWidget *aOwner)
    : TFRepoForm(aOwner), FUrunGrubuService(std::make_unique<TStokUrunGrubuService>())
{
    setObjectName(QStringLiteral("FFiyatDosyasiOlustur"));
    setWindowTitle(QStringLiteral("Fiyat Dosyayı Oluştur"));
    // The radio buttons share this window as their parent, so Qt keeps them mutually exclusive
    // without a button group.
    auto radyo = [this](const char *aName, const QString &aCaption) {
        auto *r = new QRadioButton(aCaption, this);
        r->setObjectName(QString::fromLatin1(aName));
        return r;
    };
    rbtnIleriFiyatAyniOlan = radyo("rbtnIleriFiyatAyniOlan", QStringLiteral("İleri Fiyatları Aynı Olanlar"));
    rbtnTumFiyat = radyo("rbtnTumFiyat", QStringLiteral("Tüm Fiyat Listesi Hazırla"));
    rbtnIleriFiyat = radyo("rbtnIleriFiyat", QStringLiteral("İleri Fiyat Dosyası Hazırla"));
    rbtnTariheGore = radyo("rbtnTariheGore", QStringLiteral("Tarihe Göre Hazırla"));
    // The same choice is the fallback in Secenekler, so a window nobody touched gives a valid
    // selection.
    rbtnIleriFiyatAyniOlan->setChecked(true);
    dtBaslangicTarih = new TNorvik_cxDateEdit(this);
    dtBaslangicTarih->setObjectName(QStringLiteral("dtBaslangicTarih"));
    dtBitisTarih = new TNorvik_cxDateEdit(this);
    dtBitisTarih->setObjectName(QStringLiteral("dtBitisTarih"));
    cbxIEGM = new QComboBox(this);
    cbxIEGM->setObjectName(QStringLiteral("cbxIEGM"));
    // The enum value travels as item data; Secenekler reads that and not the index, so the order
    // of the items may change.
    cbxIEGM->addItem(QStringLiteral("Hepsi"), int(IEGMHepsi));
    cbxIEGM->addItem(QStringLiteral("Ödenir"), int(IEGMOdenir));
    cbxIEGM->addItem(QStringLiteral("Ödenmez"), int(IEGMOdenmez));
    cbxUrunGrubu = new TNorvik_cxEntityComboBox(this);
    cbxUrunGrubu->setObjectName(QStringLiteral("cbxUrunGrubu"));
    cbxUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(*FUrunGrubuService), false, false);
    cbKdvOrani = new QComboBox(this);
    cbKdvOrani->setObjectName(QStringLiteral("cbKdvOrani"));
    // "Hepsi" must stay at index 0 and carries no rate: Secenekler takes a higher index as a
    // chosen rate. Negative rates are left out below, while 0 is a real rate and is listed; -1, 0,
    // 10 adds the two items 0 and 10. Without loaded parameters only "Hepsi" is offered.
    cbKdvOrani->addItem(QStringLiteral("Hepsi"));
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        for (const double oran : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            if (oran >= 0)
                cbKdvOrani->addItem(TEntityControlMapper::FloatText(oran), oran);
    btnOlustur = new QPushButton(QStringLiteral("Oluştur"), this);
    btnOlustur->setObjectName(QStringLiteral("btnOlustur"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), dtBaslangicTarih);
    form->addRow(QStringLiteral("Bitiş Tarihi"), dtBitisTarih);
    form->addRow(QStringLiteral("IEGM Fiyatı"), cbxIEGM);
    form->addRow(QStringLiteral("Ürün Grubu"), cbxUrunGrubu);
    form->addRow(QStringLiteral("KDV"), cbKdvOrani);
    auto *ana = new QVBoxLayout(this);
    for (QRadioButton *r : {rbtnIleriFiyatAyniOlan, rbtnTumFiyat, rbtnIleriFiyat, rbtnTariheGore})
        ana->addWidget(r);
    ana->addLayout(form);
    ana->addWidget(btnOlustur);

    const QDateTime simdi = QDateTime::currentDateTime();
    // 600 months are 50 years, so the end date starts far beyond ordinary future price dates.
    dtBitisTarih->SetDate(simdi.date().addMonths(600));
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const QDateTime vademecum = p ? p->VademecumFiyatGuncellemeTarih : QDateTime();
    // A date in 1900 or earlier counts as not set: 1900-01-01 gives today, 2020-03-05 is taken as
    // it is. Missing parameters lead to today as well.
    dtBaslangicTarih->SetDate(vademecum.isValid() && vademecum.date().year() > 1900 ? vademecum.date() : simdi.date());
    // The dates matter for the date-range choice only. The direct call after the connect is needed
    // because toggled reports changes, not the starting state.
    auto tarihler = [this] {
        dtBaslangicTarih->setEnabled(rbtnTariheGore->isChecked());
        dtBitisTarih->setEnabled(rbtnTariheGore->isChecked());
    };
    connect(rbtnTariheGore, &QRadioButton::toggled, this, tarihler);
    tarihler();
    connect(btnOlustur, &QPushButton::clicked, this, &TFFiyatDosyasiOlustur::btnOlusturClick);
}

TFFiyatDosyasiOlustur::~TFFiyatDosyasiOlustur() = default;

// Reads widgets, so it has to run on the GUI thread.
TFiyatDosyasiSecenekleri TFFiyatDosyasiOlustur::Secenekler() const
{
    TFiyatDosyasiSecenekleri s;
    s.Secim = rbtnTumFiyat->isChecked()     ? TFiyatDosyasiSecimi::TumFiyatListesi
        : rbtnIleriFiyat->isChecked()       ? TFiyatDosyasiSecimi::IleriFiyat
        : rbtnTariheGore->isChecked()       ? TFiyatDosyasiSecimi::TariheGore
                                            : TFiyatDosyasiSecimi::IleriFiyatlariAyniOlanlar;
    // Both dates are passed on with every choice, even while their fields are disabled.
    s.Baslangic = dtBaslangicTarih->Date();
    s.Bitis = dtBitisTarih->Date();
    s.Iegm = TIEGMTipi(cbxIEGM->currentData().toInt());
    // An id of 0 or less means no group is chosen. The group's name is passed on, not its id; if
    // the id finds no group, UrunGrubu keeps its default.
    if (const int grup = cbxUrunGrubu->GetSelectedItemId(); grup > 0)
        if (TStokUrunGrubu *g = FUrunGrubuService->GetById(grup))
            s.UrunGrubu = g->Adi();
    if (cbKdvOrani->currentIndex() > 0)
        s.KdvOrani = cbKdvOrani->currentData().toDouble();
    return s;
}

void TFFiyatDosyasiOlustur::btnOlusturClick()
{
    // Keeps a second click from starting another run while the first is still inside a dialog or
    // the job. Each way out below has to reset the flag, or the button would stay without effect.
    if (FCalisiyor)
        return;
    FCalisiyor = true;
    try {
        // Tested for the date-range choice only; equal dates pass as a range of one day. The
        // exception goes to the handler at the end of this method.
        if (rbtnTariheGore->isChecked() && (!dtBaslangicTarih->Date().isValid() || !dtBitisTarih->Date().isValid()
                                            || dtBaslangicTarih->Date() > dtBitisTarih->Date()))
            throw Exception(QStringLiteral("Başlangıç ve bitiş tarihlerini doğru giriniz."));
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Fiyat Dosyası Oluşturma İşlemi Başlatalıcaktır! Onaylıyor musunuz?"),
                                      mbNo)) {
            // Taken before the job starts, so the worker uses plain values and never touches the
            // controls.
            const TFiyatDosyasiSecenekleri secenekler = Secenekler();
            const QString klasor = FiyatAraclari::KullaniciVeriKlasoru();
            QString yol;
            FiyatAraclari::Arkaplanda(QStringLiteral("Fiyat Dosyası Oluşturma"), QStringLiteral("Dosya Oluşturuluyor..."),
                                      0, false, [&](TDataConnection &aConnection, IProgress &aIlerleme) {
                                          // The manager works on the connection handed to the job,
                                          // not on the one behind this window's services, and must
                                          // live until Olustur returns.
                                          kalmora::orm::ObjectManager m(aConnection.Orm(), true);
                                          yol = TFiyatDosyasiOlusturService(m).Olustur(
                                              secenekler, klasor, [&aIlerleme](int aToplam, int aKonum) {
                                                  aIlerleme.SetMax(aToplam);
                                                  aIlerleme.Update(aKonum, QString());
                                              });
                                      });
            // Reached only when the job did not throw; a declined or failed run keeps the path of
            // the previous file.
            FYazilanDosya = yol;
            Tools::MessageDialog(QStringLiteral("Tamamlandı"), QDir::toNativeSeparators(yol) + QStringLiteral(" oluşturuldu."));
        }
    } catch (...) {
        FCalisiyor = false;
        FiyatAraclari::HatayiGoster(std::current_exception());
        return;
    }
    FCalisiyor = false;
}
