#pragma once

// The focused product of a list, under the list: its quantity on hand
// ("Mevcut"), its current sale price with that price's date ("Fiyat",
// "Fiyat Tarihi") and its shelf ("Yeri"). Read only.

#include <QWidget>

#include <memory>

class QLineEdit;
class TStokService;

class TUrunBilgiPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TUrunBilgiPaneli(QWidget *aParent = nullptr);
    ~TUrunBilgiPaneli() override;
    // The product of that id; every field empty for none (an id below 1 or
    // a product gone).
    void Goster(TStokService &aStokService, int aStokId);
    void Temizle();

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
