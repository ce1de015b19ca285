/** @file main.cpp  Program entry. */
int main() { return 0; }
