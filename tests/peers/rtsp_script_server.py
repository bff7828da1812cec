#!/usr/bin/python3
"""A scripted RTSP server on loopback for the faults no real server makes.

    rtsp_script_server.py [key=value ...]

Listens on 127.0.0.1 (host=) on a port the system picks (port= to choose),
prints the port on a line of its own, then serves every connection on a
thread of its own until its standard input closes. Each request it takes is
printed as "request <METHOD>", each connection that ends as "closed", so a
test can follow the dialogue. Standard library only.

Keys (defaults first):
  auth=none|basic|digest|endless  what is asked of the client; endless
                                  answers 401 whatever it sends
  user=admin password=12345       the credentials that are accepted
  close_at=never|accept|OPTIONS|DESCRIBE|SETUP|PLAY|frames
                                  close the connection when that request
                                  arrives (before answering), or after
                                  frames= frames while playing
  frames=0                        frames sent before close_at=frames closes;
                                  without close_at=frames, 0 means endless
  reply=good|garbage|http|no_cseq|endless_head
                                  how OPTIONS is answered (endless_head:
                                  70,000 bytes of head without its end)
  content_length=exact|beyond|huge
                                  DESCRIBE's Content-Length: the body, more
                                  than is ever sent, or more than a client
                                  can hold
  session_id=short|long           a long one is 200 characters; PLAY must
                                  carry it whole, else 454
  interleaved=range|nodash        SETUP's answer "0-1" or "0"
  text_between=0                  every n-th frame is followed by an RTSP
                                  reply between the RTP packets
  fps=25                          frames per second while playing
  fragments=1                     packets per frame (FU-A fragments when
                                  more than one)
  fragment_pause_ms=0             pause between the packets of a frame
  timeline=loose|steady           loose: a pause of 1/fps after each frame,
                                  RTP timestamps 3600 apart; steady: frame k
                                  begins k/fps after the first, as a camera's
                                  clock has it, and carries that RTP time;
                                  each packet leaves at once (TCP_NODELAY),
                                  as from a camera, instead of waiting for
                                  the client's acknowledgement of the last
  early_frame=0                   when more than 0 (steady timeline), that
                                  frame goes out whole, in one block,
                                  early_ms after the last packet of the one
                                  before instead of on its pace; the server
                                  prints "early <frame> <sent> <due>", the
                                  monotonic nanoseconds when it was sent and
                                  when its last packet was due
  early_ms=20
"""
import base64
import hashlib
import os
import select
import socket
import struct
import sys
import threading
import time

REALM = 'ScriptServer'
NONCE = '0123456789abcdef0123456789abcdef'
SPS = bytes([0x67, 0x42, 0x00, 0x1E, 0xAB, 0xCD])
PPS = bytes([0x68, 0xCE, 0x38, 0x80])
GOP = 10

out_lock = threading.Lock()


def say(text):
    with out_lock:
        sys.stdout.write(text + '\n')
        sys.stdout.flush()


def parse_args(argv):
    cfg = {'host': '127.0.0.1', 'port': '0', 'auth': 'none', 'user': 'admin',
           'password': '12345', 'close_at': 'never', 'frames': '0', 'reply': 'good',
           'content_length': 'exact', 'session_id': 'short', 'interleaved': 'range',
           'text_between': '0', 'fps': '25', 'fragments': '1', 'fragment_pause_ms': '0',
           'timeline': 'loose', 'early_frame': '0', 'early_ms': '20'}
    for arg in argv:
        key, _, value = arg.partition('=')
        if key not in cfg:
            raise SystemExit('unknown key %s' % key)
        cfg[key] = value
    return cfg


def header(head, name):
    for line in head.split('\r\n')[1:]:
        key, _, value = line.partition(':')
        if key.strip().lower() == name.lower():
            return value.strip()
    return None


def digest_field(value, name):
    at = value.find(name + '="')
    if at < 0:
        return None
    start = at + len(name) + 2
    return value[start:value.find('"', start)]


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def authorised(cfg, method, head):
    mode = cfg['auth']
    if mode == 'none':
        return True
    if mode == 'endless':
        return False
    value = header(head, 'Authorization') or ''
    if mode == 'basic':
        expected = base64.b64encode(('%s:%s' % (cfg['user'], cfg['password'])).encode())
        return value == 'Basic ' + expected.decode()
    if not value.startswith('Digest '):
        return False
    uri = digest_field(value, 'uri') or ''
    ha1 = md5('%s:%s:%s' % (cfg['user'], REALM, cfg['password']))
    ha2 = md5('%s:%s' % (method, uri))
    return digest_field(value, 'response') == md5('%s:%s:%s' % (ha1, NONCE, ha2))


def challenge(cfg):
    if cfg['auth'] == 'basic':
        return 'WWW-Authenticate: Basic realm="%s"\r\n' % REALM
    return 'WWW-Authenticate: Digest realm="%s", nonce="%s"\r\n' % (REALM, NONCE)


def description(cfg):
    sets = '%s,%s' % (base64.b64encode(SPS).decode(), base64.b64encode(PPS).decode())
    return ('v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=script\r\nt=0 0\r\n'
            'm=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n'
            'a=fmtp:96 packetization-mode=1;sprop-parameter-sets=%s\r\n'
            'a=control:track1\r\n' % sets)


def rtp(seq, timestamp, payload, marker=True):
    head = struct.pack('!BBHII', 0x80, (0x80 if marker else 0) | 96, seq & 0xFFFF,
                       timestamp & 0xFFFFFFFF, 0x1234ABCD)
    packet = head + payload
    return b'$' + bytes([0]) + struct.pack('!H', len(packet)) + packet


def fragments(unit, count):
    """The unit as count FU-A payloads, the last one with the end bit."""
    body = unit[1:]
    step = max(1, -(-len(body) // count))
    pieces = [body[i:i + step] for i in range(0, len(body), step)]
    out = []
    for i, piece in enumerate(pieces):
        start = 0x80 if i == 0 else 0
        end = 0x40 if i == len(pieces) - 1 else 0
        out.append(bytes([(unit[0] & 0xE0) | 28, start | end | (unit[0] & 0x1F)]) + piece)
    return out


def frame_unit(index):
    kind = 0x65 if index % GOP == 0 else 0x41
    return bytes([kind]) + bytes([0x80 | (index % 64)]) * 20 + struct.pack('!I', index)


class Connection:
    def __init__(self, cfg, sock):
        self.cfg = cfg
        self.sock = sock
        self.held = b''
        self.session = ('S' * 200) if cfg['session_id'] == 'long' else '7F3A92C1'

    def send(self, data):
        self.sock.sendall(data if isinstance(data, bytes) else data.encode())

    def answer(self, cseq, status='200 OK', extra='', body=''):
        text = 'RTSP/1.0 %s\r\nCSeq: %s\r\n%s' % (status, cseq, extra)
        if body:
            length = len(body)
            if self.cfg['content_length'] == 'beyond':
                length += 500
            elif self.cfg['content_length'] == 'huge':
                length = 100000
            text += 'Content-Type: application/sdp\r\nContent-Length: %d\r\n' % length
        self.send(text + '\r\n' + body)

    def next_request(self):
        while b'\r\n\r\n' not in self.held:
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.held += chunk
        head, _, self.held = self.held.partition(b'\r\n\r\n')
        return head.decode(errors='replace')

    def answer_options(self, cseq):
        kind = self.cfg['reply']
        if kind == 'garbage':
            self.send(b'XYZW\x01\x02 not a reply at all\r\n\r\n')
        elif kind == 'http':
            self.send('HTTP/1.1 200 OK\r\nCSeq: %s\r\n\r\n' % cseq)
        elif kind == 'endless_head':
            self.send('RTSP/1.0 200 OK\r\nCSeq: %s\r\nX-Filler: %s' % (cseq, 'a' * 70000))
        elif kind == 'no_cseq':
            self.send('RTSP/1.0 200 OK\r\nPublic: OPTIONS, DESCRIBE\r\n\r\n')
        else:
            self.answer(cseq, extra='Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n')

    def transport_reply(self):
        channels = '0' if self.cfg['interleaved'] == 'nodash' else '0-1'
        return ('Transport: RTP/AVP/TCP;unicast;interleaved=%s\r\nSession: %s;timeout=60\r\n'
                % (channels, self.session))

    def handle(self, method, head):
        """Answers one request; True when the stream is to start."""
        cseq = header(head, 'CSeq') or '0'
        if not authorised(self.cfg, method, head):
            self.answer(cseq, '401 Unauthorized', challenge(self.cfg))
            return False
        if method == 'OPTIONS':
            self.answer_options(cseq)
        elif method == 'DESCRIBE':
            self.answer(cseq, extra='Content-Base: rtsp://127.0.0.1/script/\r\n',
                        body=description(self.cfg))
        elif method == 'SETUP':
            self.answer(cseq, extra=self.transport_reply())
        elif method == 'PLAY':
            if (header(head, 'Session') or '') != self.session:
                self.answer(cseq, '454 Session Not Found')
                return False
            self.answer(cseq, extra='Session: %s\r\n' % self.session)
            return True
        else:
            self.answer(cseq, '405 Method Not Allowed')
        return False

    def dialogue(self):
        """Runs until PLAY; False when the connection is to end."""
        while True:
            head = self.next_request()
            if head is None:
                return False
            method = head.split(' ', 1)[0]
            say('request ' + method)
            if self.cfg['close_at'] == method:
                return False
            if self.handle(method, head):
                return True

    def answer_pending(self):
        """Keep-alive requests while playing, without waiting for them."""
        while select.select([self.sock], [], [], 0)[0]:
            chunk = self.sock.recv(65536)
            if not chunk:
                return False
            self.held += chunk
        while b'\r\n\r\n' in self.held:
            head, _, self.held = self.held.partition(b'\r\n\r\n')
            head = head.decode(errors='replace')
            say('request ' + head.split(' ', 1)[0])
            self.answer(header(head, 'CSeq') or '0', extra='Session: %s\r\n' % self.session)
        return True

    def send_frame(self, index, timestamp, whole=False, begin=None):
        """With begin (steady timeline) packet i goes out i pauses after it,
        so that the pauses' overshoots do not add up."""
        count = int(self.cfg['fragments'])
        pause = 0 if whole else int(self.cfg['fragment_pause_ms']) / 1000.0
        if count <= 1:
            self.send(rtp(index, timestamp, frame_unit(index)))
            return
        pieces = fragments(frame_unit(index), count)
        packets = [rtp(index * count + i, timestamp, piece, marker=i == len(pieces) - 1)
                   for i, piece in enumerate(pieces)]
        if whole:
            self.send(b''.join(packets))
            return
        for i, packet in enumerate(packets):
            if begin is not None:
                time.sleep(max(0.0, begin + i * pause - time.monotonic()))
            elif i > 0 and pause > 0:
                time.sleep(pause)
            self.send(packet)

    def send_early(self, index, begin):
        """The frame whole, early_ms after the last packet of the one before."""
        time.sleep(int(self.cfg['early_ms']) / 1000.0)
        spread = (int(self.cfg['fragments']) - 1) * int(self.cfg['fragment_pause_ms']) / 1000.0
        sent = time.monotonic_ns()
        self.send_frame(index, self.timestamp(index), whole=True)
        say('early %d %d %d' % (index, sent, int((begin + spread) * 1e9)))

    def timestamp(self, index):
        if self.cfg['timeline'] == 'steady':
            return index * 90000 // max(1, int(self.cfg['fps']))
        return index * 3600

    def stream(self):
        if self.cfg['timeline'] == 'steady':
            self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        limit = int(self.cfg['frames'])
        closes = self.cfg['close_at'] == 'frames'
        between = int(self.cfg['text_between'])
        period = 1.0 / max(1, int(self.cfg['fps']))
        steady = self.cfg['timeline'] == 'steady'
        early = int(self.cfg['early_frame'])
        first = time.monotonic()
        index = 0
        while not (closes or limit) or index < limit:
            if not self.answer_pending():
                return
            begin = first + index * period
            if steady and index == early:
                self.send_early(index, begin)
            else:
                self.send_frame(index, self.timestamp(index), begin=begin if steady else None)
            if between and index % between == between - 1:
                self.send('RTSP/1.0 200 OK\r\nCSeq: %d\r\nSession: %s\r\n\r\n'
                          % (900 + index, self.session))
            index += 1
            if not steady:
                time.sleep(period)
        if not closes:
            # Every frame sent: stay connected until the client leaves.
            while self.answer_pending():
                time.sleep(0.05)

    def run(self):
        try:
            if self.cfg['close_at'] != 'accept' and self.dialogue():
                self.stream()
        except OSError:
            pass
        finally:
            self.sock.close()
            say('closed')


def main():
    cfg = parse_args(sys.argv[1:])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((cfg['host'], int(cfg['port'])))
    listener.listen(16)
    say(str(listener.getsockname()[1]))
    stdin = sys.stdin.fileno()
    while True:
        ready = select.select([listener, stdin], [], [])[0]
        if stdin in ready and not os.read(stdin, 4096):
            break
        if listener in ready:
            sock, _ = listener.accept()
            threading.Thread(target=Connection(cfg, sock).run, daemon=True).start()
    listener.close()


if __name__ == '__main__':
    main()
