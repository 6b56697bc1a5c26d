// Runs the stand-in Gateway in the foreground for trying the program by hand:
//   gateway-standin SCENARIO CERTFOLDER [PORT]
// It makes cert.pem and key.pem in CERTFOLDER (give cert.pem to the program as its CA file), prints
// its submission address and serves until the scenario's request or time bound.
#include <fstream>
#include <iostream>
#include <sstream>

#include "standin/StandInGateway.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: gateway-standin SCENARIO CERTFOLDER [PORT]\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        standin::MakeCertificate(argv[2]);
        standin::StandInGateway gateway(standin::ReadScenario(text.str()), argv[2]);
        gateway.Start(argc > 3 ? std::stoi(argv[3]) : 0);
        std::cout << gateway.Url() << std::endl;
        gateway.Wait();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
