// Widget tests need one application object for the whole run; listing the tests needs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    if (!GTEST_FLAG_GET(list_tests)) {
        application = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
