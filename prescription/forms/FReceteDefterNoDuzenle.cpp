/*
 * Renumbers the prescription register book from a chosen date on, through a small form over
 * TReceteService. The date field drives the number field: the first show or an edited date asks
 * the service for the number due at the start of that day. Uygula checks the number against the
 * service once more, asks for confirmation, gathers the ticked colour kinds and hands date, number
 * and kinds to the service. FGosterilenTarih remembers the date whose number was last fetched, so
 * leaving the date field does not undo typing.
 */
#include "prescription/forms/FReceteDefterNoDuzenle.h"

#include "common/ToolsDialogs.h"
#include "prescription/ReceteService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Signal handlers run their work through here, since an exception must not leave a slot and enter
// Qt's event loop; whatever is thrown reaches ShowHandlerException while it is still the current
// exception.
void RunUserAction(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

} // namespace

TFReceteDefterNoDuzenle::TFReceteDefterNoDuzenle(QWidget *aOwner)
    : TFRepoInput(aOwner), FReceteService(std::make_unique<TReceteService>())
{
    setObjectName(QStringLiteral("FReceteDefterNoDuzenle"));
    setWindowTitle(QStringLiteral("Reçete Defter No Düzenleme"));
    dtBaslangicTarihi = new TNorvik_cxDateEdit(this);
    dtBaslangicTarihi->setObjectName(QStringLiteral("dtBaslangicTarihi"));
    sedDefterNo = new QSpinBox(this);
    sedDefterNo->setObjectName(QStringLiteral("sedDefterNo"));
    sedDefterNo->setRange(0, 9999999);
    const auto kutu = [this](const char *aAd, const char *aMetin) {
        auto *c = new QCheckBox(QString::fromUtf8(aMetin), this);
        c->setObjectName(QString::fromLatin1(aAd));
        // Ticked at the start, so the four colour kinds keep their numbers unless the user clears
        // a box.
        c->setChecked(true);
        return c;
    };
    chkYesil = kutu("chkYesil", "Yeşil Reçeteler Hariç Tutulsun");
    chkKirmizi = kutu("chkKirmizi", "Kırmızı Reçeteler Hariç Tutulsun");
    chkMor = kutu("chkMor", "Mor Reçeteler Hariç Tutulsun");
    chkTuruncu = kutu("chkTuruncu", "Turuncu Reçeteler Hariç Tutulsun");
    btnUygula = new QPushButton(QStringLiteral("Uygula"), this);
    btnUygula->setObjectName(QStringLiteral("btnUygula"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Reçete Başlangıç Tarih"), dtBaslangicTarihi);
    form->addRow(QStringLiteral("Reçete Kayıt Defteri No"), sedDefterNo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox *c : {chkYesil, chkKirmizi, chkMor, chkTuruncu})
        layout->addWidget(c);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnUygula);
    layout->addLayout(alt);
    connect(dtBaslangicTarihi, &QLineEdit::editingFinished, this, [this] {
        RunUserAction([this] { dtBaslangicTarihiPropertiesEditValueChanged(); });
    });
    connect(btnUygula, &QPushButton::clicked, this, [this] { RunUserAction([this] { btnUygulaClick(); }); });
}

TFReceteDefterNoDuzenle::~TFReceteDefterNoDuzenle()
{
    // The date field loses the focus as the children go, after the service.
    disconnect(dtBaslangicTarihi, nullptr, this, nullptr);
}

void TFReceteDefterNoDuzenle::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // True from the second show on, so hiding and showing the form again keeps the date and number
    // the user left there.
    if (std::exchange(FAcildi, true))
        return;
    dtBaslangicTarihi->SetDate(QDate::currentDate());
    // Called directly, as the connection made in the constructor waits for the user to finish an
    // edit.
    RunUserAction([this] { dtBaslangicTarihiPropertiesEditValueChanged(); });
}

void TFReceteDefterNoDuzenle::dtBaslangicTarihiPropertiesEditValueChanged()
{
    const QDate tarih = dtBaslangicTarihi->Date();
    // Leaving the field without a change keeps a typed number.
    if (tarih.isValid() && tarih != FGosterilenTarih)
        FGosterilenTarih = tarih, sedDefterNo->setValue(FReceteService->GetDefterNo(QDateTime(tarih, QTime(0, 0))));
}

void TFReceteDefterNoDuzenle::btnUygulaClick()
{
    const QDate tarih = dtBaslangicTarihi->Date();
    if (!tarih.isValid())
        return;
    const QDateTime baslangic(tarih, QTime(0, 0));
    // The due number is asked for again rather than read from the field, which the user may have
    // changed. With 120 due, 119 is refused and 120 passes.
    if (sedDefterNo->value() < FReceteService->GetDefterNo(baslangic)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Girilen Reçete Defter Kayıt Numarası Bulunandan Küçük Olamaz."));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Uyarı"),
                                   QStringLiteral("Reçete Defter Numaraları güncellenecektir. Onaylıyor musunuz ?"), mbNo))
        return;
    // With no box ticked the list stays empty and no kind is excluded.
    QList<TReceteTuru> haric;
    if (chkYesil->isChecked())
        haric << rturYesil;
    if (chkKirmizi->isChecked())
        haric << rturKirmizi;
    if (chkMor->isChecked())
        haric << rturMor;
    if (chkTuruncu->isChecked())
        haric << rturTuruncu;
    FReceteService->ReceteDefterNolariniDuzenle(baslangic, sedDefterNo->value(), haric);
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Reçete Defter Numaraları Başarıyla Güncellendi."));
}
