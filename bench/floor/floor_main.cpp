// The floor for Kavlo's start-up: the same standard controls at the same places (two editable
// lists, the label in the same font, a tab control with two empty pages) and nothing else.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(346, 233);

    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 40, 345, 193);
    tabs->addTab(new QWidget, QStringLiteral("Piano"));
    tabs->addTab(new QWidget, QStringLiteral("Guitar"));
    tabs->setCurrentIndex(1);

    auto* chord = new QComboBox(&window);
    chord->setEditable(true);
    chord->setGeometry(56, 8, 57, 21);
    auto* root = new QComboBox(&window);
    root->setEditable(true);
    root->setGeometry(8, 8, 41, 21);
    root->addItems({"C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"});

    auto* label = new QLabel(QStringLiteral("C"), &window);
    label->setGeometry(144, 8, 145, 33);
    label->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));

    window.show();
    return QApplication::exec();
}
