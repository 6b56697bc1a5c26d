#pragma once
// The help window: the pages of the program's help collection with their contents, index and full-text
// search. One window serves the whole program; each screen opens it at its own topic.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace app::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The collection the build places beside the program, opened read only.
    static QString CollectionFile();
    // Tests point the window at a copy of the collection of their own.
    static void SetCollectionFile(const QString& file);
    // The engine of the collection, set up on first use; null when the collection cannot be read.
    static QHelpEngine* Engine();
    // The page of a topic id (a screen's name or a card's context number), empty when none has it.
    static QUrl TopicPage(const QString& topic);
    // Shows the window at the page of the topic, or at the contents when the topic is empty or unknown.
    // `from` is the window, or the part of the main window, it is asked from: it opens beside it, under it
    // while that window is modal; asked from none, it is centred on the screen.
    static HelpWindow* Show(const QString& topic, QWidget* from);
    // The open window, if any.
    static HelpWindow* Current();

    // Where the window goes on the available screen: beside the screen it was opened from, on the roomiest
    // side where it can be used (its tabs and a page), so that the screen stays whole. Where no side is room
    // enough, over the screen, as large as wanted where that covers none of the places to keep in sight
    // (the screen's buttons), else as large as it can be used; centred when opened from none.
    static QRect Placement(const QRect& available, const QRect& from, const QSize& wanted,
                           const std::vector<QRect>& keep = {});
    // The least size the help is opened at: its Contents, Index and Search tabs and a page beside them.
    static constexpr int UsableWidth = 720, UsableHeight = 400;

    QTextBrowser* Browser() const { return browser_; }
    QTabWidget* Sides() const { return sides_; }
    void ShowPage(const QUrl& page);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    explicit HelpWindow(QHelpEngine* engine);
    void FocusSideBox();
    void KeepRoomBelow();
    void FitSides();
    void SelectContentsEntry();
    void SizedAs(QSize size);
    void KeepSectionWhileSizing();

    QHelpEngine* engine_;
    QTabWidget* sides_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPointer<QLineEdit> indexBox_;
    QPointer<QLineEdit> searchBox_;
    QString anchor_; // the section just opened, kept in sight while the window takes its size
    QSize sizing_;   // the size the window was last given, until the window system has it so
    QRect placed_;   // where the window was last placed beside the screen it came from
};

} // namespace app::ui
