#pragma once
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The in-app help: the program's own nimbrel.htm shown at a topic anchor. One window serves the
// whole program; asking for a topic raises it and scrolls to the anchor. It covers the program's
// screen (the main window) and closes with its "Close" button or Escape, also where no window
// manager draws a title bar.
class CHelpWindow : public QWidget {
  Q_OBJECT
 public:
  static CHelpWindow& Instance();
  // Closes the help when it was ever opened (the main window closes).
  static void CloseIfOpen();
  // Shows the help at `topic`, or at its top when the topic is empty.
  void ShowTopic(const QString& topic);
  QString current_topic() const { return topic_; }
  QTextBrowser* browser() const { return browser_; }
  QPushButton* close_button() const { return close_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CHelpWindow();
  static CHelpWindow*& Existing();
  QTextBrowser* browser_;
  QPushButton* close_;
  QString topic_;
};

// Opens the help at a topic (views pass their topic, dialogs their title without spaces).
void ShowHelp(const QString& topic);
