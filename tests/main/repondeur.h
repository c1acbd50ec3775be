#pragma once
// Answers the program's real message boxes as they open, and keeps what they said.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

struct Message
{
    QString titre, texte;
    bool icône;
};

class Répondeur : public QObject
{
public:
    // Each box that opens is answered with the next button of the list, then with the last.
    explicit Répondeur(QList<QMessageBox::StandardButton> réponses = {QMessageBox::Ok})
        : m_réponses(std::move(réponses))
    {
        connect(&m_minuterie, &QTimer::timeout, this, &Répondeur::regarder);
        m_minuterie.start(5);
    }

    QList<Message> messages;

private:
    void regarder()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("répondu").toBool())
            return;
        box->setProperty("répondu", true);
        messages.append({box->windowTitle(), box->text(), box->icon() != QMessageBox::NoIcon});
        const auto réponse = m_réponses.value(messages.size() - 1, m_réponses.last());
        if (QAbstractButton *b = box->button(réponse))
            b->click();
        else
            box->reject();
    }

    QList<QMessageBox::StandardButton> m_réponses;
    QTimer m_minuterie;
};
