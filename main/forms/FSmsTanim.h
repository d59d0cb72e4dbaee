#pragma once

#include "ui/FRepoKart.h"
#include "ui/Norvik_Edits.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class TNorvik_cxMemo;
class TNorvik_cxTextEdit;
class TSmsService;


// "Sms İçerik Tanıtımı": an SMS text template, a short name and a text of
// at most 160 characters with the recipient's placeholders ("Alan Ekle").
class TFSmsTanim : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFSmsTanim(QWidget *aOwner = nullptr);
    ~TFSmsTanim() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    static constexpr int MaxUzunluk = 160;
    // Caption and inserted text of the "Alan Ekle" menu, in menu order.
    static QList<std::pair<QString, QString>> AlanListesi();
    // Inserts aAlan at the caret; the text is cut to 160 characters and the
    // caret stays behind the inserted text.
    void AlanEkle(const QString &aAlan);

    TNorvik_cxTextEdit *edtIzah = nullptr;
    TNorvik_cxMemo *mmIcerik = nullptr;
    QLabel *LblKalan = nullptr;
    QToolButton *btnAlanEkle = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void IcerikDegisti();

    std::unique_ptr<TSmsService> FSmsService;
};
