#include "main/forms/FSmsTanim.h"

#include "data/Sms.h"
#include "data/SmsService.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

TFSmsTanim::TFSmsTanim(QWidget *aOwner) : TFRepoKart(aOwner), FSmsService(std::make_unique<TSmsService>())
{
    setObjectName(QStringLiteral("FSmsTanim"));
    setWindowTitle(QStringLiteral("Sms İçerik Tanıtımı"));
    PageControl()->setTabText(PageControl()->indexOf(tsGenel()), QStringLiteral("Genel"));
    auto *form = new QFormLayout(tsGenel());
    edtIzah = new TNorvik_cxTextEdit(tsGenel());
    edtIzah->setObjectName(QStringLiteral("edtIzah"));
    edtIzah->setMaxLength(80);
    form->addRow(QStringLiteral("Kısa Açıklama"), edtIzah);
    mmIcerik = new TNorvik_cxMemo(tsGenel());
    mmIcerik->setObjectName(QStringLiteral("mmIcerik"));
    form->addRow(QStringLiteral("Mesaj İçeriği"), mmIcerik);
    LblKalan = new QLabel(tsGenel());
    LblKalan->setObjectName(QStringLiteral("LblKalan"));
    form->addRow(QStringLiteral("Kalan Karakter Sayısı : "), LblKalan);
    btnAlanEkle = new QToolButton(tsGenel());
    btnAlanEkle->setObjectName(QStringLiteral("btnAlanEkle"));
    btnAlanEkle->setText(QStringLiteral("Alan Ekle"));
    btnAlanEkle->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnAlanEkle);
    for (const auto &[baslik, alan] : AlanListesi())
        connect(menu->addAction(baslik), &QAction::triggered, this, [this, alan] { AlanEkle(alan); });
    btnAlanEkle->setMenu(menu);
    form->addRow(QString(), btnAlanEkle);
    connect(mmIcerik, &QPlainTextEdit::textChanged, this, &TFSmsTanim::IcerikDegisti);
    IcerikDegisti();
}

TFSmsTanim::~TFSmsTanim() = default;

QList<std::pair<QString, QString>> TFSmsTanim::AlanListesi()
{
    const auto alan = [](const char *aAd) { return QStringLiteral("[\"%1\"]").arg(QLatin1String(aAd)); };
    return {{QStringLiteral("Ünvanı"), alan("UNVANI")},
            {QStringLiteral("Doğum Tarihi"), alan("DOGUM_TAR")},
            {QStringLiteral("Evlilik Tarihi"), alan("EVLILIK_TAR")},
            {QStringLiteral("Özel Tarih"), alan("OZEL_TAR")},
            {QStringLiteral("İlaç Adı"), alan("ILACADI")},
            {QStringLiteral("İlaç Bitiş Tarihi"), alan("ILAC_BIT_TARIH")},
            {QStringLiteral("Özel Grup 1"), alan("OZELGRUP1")},
            {QStringLiteral("Özel Grup 2"), alan("OZELGRUP2")},
            {QStringLiteral("Özel Grup 3"), alan("OZELGRUP3")}};
}

void TFSmsTanim::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    edtIzah->setFocus();
}

void TFSmsTanim::NewEntity()
{
    TFRepoKart::NewEntity();
    FSmsService->New();
    TEntityControlMapper::mapEntityToControl(*FSmsService->Entity(), this);
    InputControlManager()->SetModified(false);
}

void TFSmsTanim::LoadEntity(int aId)
{
    TFRepoKart::LoadEntity(aId);
    FSmsService->Load(aId);
    TEntityControlMapper::mapEntityToControl(*FSmsService->Entity(), this);
    InputControlManager()->SetModified(false);
}

void TFSmsTanim::SaveEntity()
{
    TEntityControlMapper::mapControlToEntity(this, *FSmsService->Entity());
    // What the service raises reaches the user: a template is never lost silently.
    FSmsService->Save();
    InputControlManager()->SetModified(false);
    FinishSave(FSmsService->Entity()->Id());
}

void TFSmsTanim::AlanEkle(const QString &aAlan)
{
    QTextCursor cursor = mmIcerik->textCursor();
    const int konum = cursor.position();
    QString metin = mmIcerik->toPlainText();
    metin.insert(konum, aAlan);
    mmIcerik->setPlainText(metin.left(MaxUzunluk));
    cursor = mmIcerik->textCursor();
    cursor.setPosition(std::min(konum + int(aAlan.size()), int(mmIcerik->toPlainText().size())));
    mmIcerik->setTextCursor(cursor);
    mmIcerik->setFocus();
}

void TFSmsTanim::IcerikDegisti()
{
    if (SmsMetniniSinirla(mmIcerik, MaxUzunluk))
        InputControlManager()->SetModified(true);
    LblKalan->setText(QStringLiteral("%1/%2").arg(MaxUzunluk - mmIcerik->toPlainText().size()).arg(MaxUzunluk));
}
